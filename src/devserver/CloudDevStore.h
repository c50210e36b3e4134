#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The state of the development cloud: the test accounts, the database's "users" nodes (kept in a JSON
// file), the tokens it has issued and the pending device logins. Every operation locks, since the
// server answers on several threads.
namespace devserver {

struct TestAccount {
    std::string id;    // what the approval page asks for ("test1")
    std::string name;  // display name
    std::string uid;   // the authentication service's user id
};

// test1, test2 and test3, with display names of two and three words.
const std::vector<TestAccount>& TestAccounts();
const TestAccount* FindAccount(const std::string& id);

class CloudDevStore {
  public:
    using Clock = std::chrono::steady_clock;

    struct Timings {
        int idTokenSeconds = 3600;
        int deviceCodeSeconds = 600;
        int pollIntervalSeconds = 1;
    };

    // An empty path keeps everything in memory.
    CloudDevStore(std::filesystem::path dataFile, Timings timings);

    // Writes the data file whole: an empty answer on success, else the reason. WriteFileAtomically
    // unless a test puts another in (before the store serves).
    using FileWriter = std::function<std::string(const std::filesystem::path&, std::string_view)>;
    void SetFileWriter(FileWriter writer) { _writeFile = std::move(writer); }

    // Reads the data file (a missing file is an empty cloud). False with `error` for an unreadable one.
    bool Load(std::string& error);

    // Database nodes under "users", by key (the decoded path segment).
    std::optional<nlohmann::json> Node(const std::string& key) const;
    // Empty, or why the data file could not be written: the node is then set in memory only (the next
    // change writes everything), and the write must not be answered as stored.
    std::string SetNode(const std::string& key, nlohmann::json value);
    std::vector<std::string> NodeKeysAsked() const;  // every key a GET or PUT named, in order
    void NoteNodeKey(const std::string& key);

    // Authentication. A session holds the uid and display name behind an ID token.
    struct Session {
        std::string uid;
        std::string idToken;
        std::string refreshToken;
        std::string displayName;
        int expiresIn = 0;
    };
    std::optional<Session> SignInWithFacebookToken(const std::string& accessToken);
    std::optional<Session> Refresh(const std::string& refreshToken);
    std::optional<std::string> UidOfIdToken(const std::string& idToken) const;  // unexpired only

    // Facebook: device login and the access tokens it hands out.
    struct DeviceCode {
        std::string code;      // the device's secret
        std::string userCode;  // what the player types on the approval page
        int expiresIn = 0;
        int interval = 1;
    };
    DeviceCode StartDeviceLogin();
    enum class DeviceStatus { Pending, Approved, Refused, Expired, Unknown };
    // Approved gives the access token.
    DeviceStatus PollDeviceLogin(const std::string& code, std::string& accessToken);
    bool Approve(const std::string& userCode, const std::string& accountId);
    bool Refuse(const std::string& userCode);
    std::vector<std::string> PendingUserCodes() const;
    const TestAccount* AccountOfAccessToken(const std::string& accessToken) const;

    // Every token and device code handed out so far (for tests that check none leaks into a log).
    std::vector<std::string> IssuedSecrets() const;

  private:
    // What the data file keeps, taken under the lock with the number of the change it holds. Save
    // writes it whole and atomically, without that lock, so no request waits on the disk; writes go
    // one at a time, and one older than what the file holds already is left out, so the file only
    // moves forward to the newest state.
    struct Snapshot {
        std::uint64_t change = 0;
        nlohmann::json doc;
    };
    Snapshot ChangedLocked();
    std::string Save(const Snapshot& snapshot);  // empty, or why the file could not be written

    struct DeviceLogin {
        std::string code, userCode, accountId, accessToken;
        Clock::time_point expires;
        bool refused = false;
    };
    struct IdToken {
        std::string uid;
        Clock::time_point expires;
    };

    std::filesystem::path _dataFile;
    Timings _timings;
    FileWriter _writeFile;
    mutable std::mutex _mutex;
    std::uint64_t _changes = 0;  // under _mutex: changes made to what the data file keeps
    std::mutex _fileMutex;       // held while the data file is written
    std::uint64_t _saved = 0;    // under _fileMutex: the change the data file holds
    nlohmann::json _users = nlohmann::json::object();
    std::map<std::string, std::string> _refreshTokens;  // token -> uid (kept in the data file)
    std::map<std::string, IdToken> _idTokens;
    std::map<std::string, std::string> _accessTokens;  // Facebook token -> account id
    std::vector<DeviceLogin> _deviceLogins;
    std::vector<std::string> _nodeKeysAsked;
};

}  // namespace devserver
