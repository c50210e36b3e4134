/*
 * Keeps the development cloud's state: database nodes, tokens and device logins. A device login
 * moves from StartDeviceLogin through Approve or Refuse to PollDeviceLogin, whose access token
 * SignInWithFacebookToken exchanges for a session. State is guarded by _mutex and the file by
 * _fileMutex: a change takes a numbered snapshot under the first, and Save writes it under the
 * second after the first is released. Only nodes and refresh tokens are written, so after a
 * restart a client can refresh its session, but older ID tokens, access tokens and device codes
 * are unknown.
 */
#include "devserver/CloudDevStore.h"

#include <algorithm>

#include "engine/system/AtomicFile.h"
#include "engine/system/Crypto.h"

namespace devserver {

const std::vector<TestAccount>& TestAccounts() {
    // Built once and never changed, so pointers to its elements, as FindAccount returns them, stay
    // valid while the program runs.
    static const std::vector<TestAccount> accounts = {
        {"test1", "Ada Lovelace", "uid-test1"},
        {"test2", "Grace Brewster Hopper", "uid-test2"},
        {"test3", "Alan Turing", "uid-test3"},
    };
    return accounts;
}

const TestAccount* FindAccount(const std::string& id) {
    for (const TestAccount& account : TestAccounts())
        if (account.id == id)
            return &account;
    return nullptr;
}

namespace {

// Searches by uid, the name of a database node, whereas FindAccount searches by the id used on the
// approval page and in the Graph answers.
const TestAccount* AccountOfUid(const std::string& uid) {
    for (const TestAccount& account : TestAccounts())
        if (account.uid == uid)
            return &account;
    return nullptr;
}

// Eight letters and digits a person can read back without confusing 0/O or 1/I.
std::string NewUserCode() {
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string code;
    for (std::uint8_t b : engine::SecureRandom::Bytes(8))
        code += kAlphabet[b % (sizeof kAlphabet - 1)];
    return code;
}

}  // namespace

CloudDevStore::CloudDevStore(std::filesystem::path dataFile, Timings timings)
    : _dataFile(std::move(dataFile)),
      _timings(timings),
      _writeFile(
          [](const auto& file, std::string_view text) { return engine::WriteFileAtomically(file, text); }) {}

// No file name, an unreadable file and an empty one all count as a fresh start. Only text that
// fails to parse as JSON is an error, and it is found before any member is changed. Parts of an
// unexpected type are skipped.
bool CloudDevStore::Load(std::string& error) {
    std::lock_guard lock(_mutex);
    std::string text;
    if (_dataFile.empty() || !engine::ReadWholeFile(_dataFile, text) || text.empty())
        return true;
    try {
        const nlohmann::json doc = nlohmann::json::parse(text);
        if (doc.contains("users") && doc["users"].is_object())
            _users = doc["users"];
        if (doc.contains("refreshTokens") && doc["refreshTokens"].is_object())
            for (const auto& [token, uid] : doc["refreshTokens"].items())
                if (uid.is_string())
                    _refreshTokens[token] = uid.get<std::string>();
        return true;
    } catch (const nlohmann::json::exception& e) {
        error = _dataFile.string() + " is not a JSON data file: " + e.what();
        return false;
    }
}

// The caller must hold _mutex, so that the number and the copied state belong together. Numbers
// start at 1, which leaves 0, the empty snapshot, to mean that there is nothing to save.
CloudDevStore::Snapshot CloudDevStore::ChangedLocked() {
    if (_dataFile.empty())
        return {};
    return {++_changes, {{"users", _users}, {"refreshTokens", _refreshTokens}}};
}

// Returns an empty string on success, or else the error. Callers release _mutex first, so a slow
// disk does not block readers.
std::string CloudDevStore::Save(const Snapshot& snapshot) {
    if (snapshot.change == 0)
        return {};
    std::lock_guard lock(_fileMutex);
    // Threads may arrive here out of order. If change 6 is written before change 5, _saved is 6
    // and 5 is dropped, as writing it would put older data back.
    if (snapshot.change <= _saved)
        return {};  // a newer state, this change in it, is on disk already
    // A write that fails leaves the file as it was; the next change writes everything again.
    std::string error = _writeFile(_dataFile, snapshot.doc.dump(2));
    // Moved forward only on success, so a failed change is not taken for one already on disk.
    if (error.empty())
        _saved = snapshot.change;
    return error;
}

std::optional<nlohmann::json> CloudDevStore::Node(const std::string& key) const {
    std::lock_guard lock(_mutex);
    auto it = _users.find(key);
    if (it == _users.end())
        return std::nullopt;
    // Hands out a copy, which the caller can use after the lock is gone.
    return *it;
}

// The change is made in memory first and stays there even when the returned error says that saving
// failed.
std::string CloudDevStore::SetNode(const std::string& key, nlohmann::json value) {
    Snapshot snapshot;
    {
        std::lock_guard lock(_mutex);
        if (value.is_null())
            _users.erase(key);  // writing null deletes a node, as in the real database
        else
            _users[key] = std::move(value);
        snapshot = ChangedLocked();
    }
    return Save(snapshot);
}

std::vector<std::string> CloudDevStore::NodeKeysAsked() const {
    std::lock_guard lock(_mutex);
    return _nodeKeysAsked;
}

void CloudDevStore::NoteNodeKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    _nodeKeysAsked.push_back(key);
}

// Gives nothing unless the access token was issued by PollDeviceLogin. Each sign-in adds new
// tokens and leaves earlier sessions of the same account working.
std::optional<CloudDevStore::Session> CloudDevStore::SignInWithFacebookToken(const std::string& accessToken) {
    std::unique_lock lock(_mutex);
    auto it = _accessTokens.find(accessToken);
    const TestAccount* account = it == _accessTokens.end() ? nullptr : FindAccount(it->second);
    if (!account)
        return std::nullopt;
    Session s;
    s.uid = account->uid;
    s.displayName = account->name;
    s.idToken = engine::SecureRandom::HexString(32);
    s.refreshToken = engine::SecureRandom::HexString(32);
    s.expiresIn = _timings.idTokenSeconds;
    _idTokens[s.idToken] = {s.uid, Clock::now() + std::chrono::seconds(s.expiresIn)};
    _refreshTokens[s.refreshToken] = s.uid;
    const Snapshot snapshot = ChangedLocked();
    // Released by hand, because Save must run without _mutex while the session is still to be
    // returned.
    lock.unlock();
    Save(snapshot);
    return s;
}

// Issues a new ID token but hands back the same refresh token, which does not expire here. Nothing
// that belongs in the file changes, so there is no snapshot to save.
std::optional<CloudDevStore::Session> CloudDevStore::Refresh(const std::string& refreshToken) {
    std::lock_guard lock(_mutex);
    auto it = _refreshTokens.find(refreshToken);
    if (it == _refreshTokens.end())
        return std::nullopt;
    Session s;
    s.uid = it->second;
    const TestAccount* account = AccountOfUid(s.uid);
    // A refresh token read from the file may carry a uid that no test account has; the session
    // then has an empty name.
    s.displayName = account ? account->name : "";
    s.refreshToken = refreshToken;
    s.idToken = engine::SecureRandom::HexString(32);
    s.expiresIn = _timings.idTokenSeconds;
    _idTokens[s.idToken] = {s.uid, Clock::now() + std::chrono::seconds(s.expiresIn)};
    return s;
}

std::optional<std::string> CloudDevStore::UidOfIdToken(const std::string& idToken) const {
    std::lock_guard lock(_mutex);
    auto it = _idTokens.find(idToken);
    // Expired tokens stay in the map and are turned down here, from the very moment of expiry on.
    if (it == _idTokens.end() || it->second.expires <= Clock::now())
        return std::nullopt;
    return it->second.uid;
}

// The long code is for the game to poll with, the short one for a person to type. An empty
// accountId and no refusal mark the login as pending.
CloudDevStore::DeviceCode CloudDevStore::StartDeviceLogin() {
    std::lock_guard lock(_mutex);
    DeviceLogin login;
    login.code = engine::SecureRandom::HexString(24);
    login.userCode = NewUserCode();
    login.expires = Clock::now() + std::chrono::seconds(_timings.deviceCodeSeconds);
    _deviceLogins.push_back(login);
    return {login.code, login.userCode, _timings.deviceCodeSeconds, _timings.pollIntervalSeconds};
}

CloudDevStore::DeviceStatus CloudDevStore::PollDeviceLogin(const std::string& code,
                                                           std::string& accessToken) {
    std::lock_guard lock(_mutex);
    auto it = std::find_if(_deviceLogins.begin(), _deviceLogins.end(),
                           [&](const DeviceLogin& l) { return l.code == code; });
    if (it == _deviceLogins.end())
        return DeviceStatus::Unknown;
    // An answer counts before expiry is looked at: a code approved after 5 of its 10 seconds and
    // polled at 12 still gives Approved, not Expired.
    if (it->refused)
        return DeviceStatus::Refused;
    if (!it->accountId.empty()) {
        // The token is made at the first poll after approval and kept, so repeated polls return
        // the same one.
        if (it->accessToken.empty()) {
            it->accessToken = engine::SecureRandom::HexString(32);
            _accessTokens[it->accessToken] = it->accountId;
        }
        accessToken = it->accessToken;
        return DeviceStatus::Approved;
    }
    if (it->expires <= Clock::now())
        return DeviceStatus::Expired;
    return DeviceStatus::Pending;
}

bool CloudDevStore::Approve(const std::string& userCode, const std::string& accountId) {
    std::lock_guard lock(_mutex);
    if (!FindAccount(accountId))
        return false;
    for (DeviceLogin& login : _deviceLogins) {
        // Only a login that is still pending can be approved, so an earlier answer is not
        // overwritten.
        if (login.userCode == userCode && !login.refused && login.accountId.empty() &&
            login.expires > Clock::now()) {
            login.accountId = accountId;
            return true;
        }
    }
    return false;
}

bool CloudDevStore::Refuse(const std::string& userCode) {
    std::lock_guard lock(_mutex);
    for (DeviceLogin& login : _deviceLogins) {
        // An approved login cannot be refused afterwards, since its token may have been handed out
        // already.
        if (login.userCode == userCode && login.accountId.empty()) {
            login.refused = true;
            return true;
        }
    }
    return false;
}

std::vector<std::string> CloudDevStore::PendingUserCodes() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> codes;
    for (const DeviceLogin& login : _deviceLogins)
        if (!login.refused && login.accountId.empty() && login.expires > Clock::now())
            codes.push_back(login.userCode);
    return codes;
}

// Gathers refresh, ID and access tokens and the device codes, expired ones included. The short
// user codes are not among them.
std::vector<std::string> CloudDevStore::IssuedSecrets() const {
    std::lock_guard lock(_mutex);
    std::vector<std::string> secrets;
    for (const auto& [token, uid] : _refreshTokens)
        secrets.push_back(token);
    for (const auto& [token, id] : _idTokens)
        secrets.push_back(token);
    for (const auto& [token, account] : _accessTokens)
        secrets.push_back(token);
    for (const DeviceLogin& login : _deviceLogins)
        secrets.push_back(login.code);
    return secrets;
}

// Null for an unknown token; otherwise a pointer into the fixed account list, valid after the lock
// is released.
const TestAccount* CloudDevStore::AccountOfAccessToken(const std::string& accessToken) const {
    std::lock_guard lock(_mutex);
    auto it = _accessTokens.find(accessToken);
    return it == _accessTokens.end() ? nullptr : FindAccount(it->second);
}

}  // namespace devserver
