/*
 * Keeps one signed-in user and hands out ID tokens for it, trading a provider's credential or the
 * stored refresh token for new ones. A successful sign-in replaces the user, both tokens and the
 * kept file together; a sign-out clears them all. GetIdToken answers from memory while the token
 * is fresh, and otherwise queues the caller until FinishRefresh, the one place where queued
 * callers are answered. The attempt counter and the cancelled refresh keep late answers from
 * overwriting a newer session.
 */
#include "sdk/firebase/FirebaseAuthRest.h"

#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/system/AtomicFile.h"
#include "engine/system/Http.h"

namespace sdk {
namespace {

using nlohmann::json;

// Refresh a little before the service's expiry, so a token never expires on its way.
constexpr auto kExpiryMargin = std::chrono::seconds(60);

// A missing key and a value that is not a string both read as empty, so callers need only one test
// for a usable field.
std::string Text(const json& doc, const char* key) {
    auto it = doc.find(key);
    return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

FirebaseAuthRest::FirebaseAuthRest(engine::HttpClient& http, Config config)
    : _http(http), _config(std::move(config)) {
    LoadUser();
}

void FirebaseAuthRest::LoadUser() {
    std::string text;
    if (_config.userFile.empty() || !engine::ReadWholeFile(_config.userFile, text))
        return;
    // With exceptions off, broken JSON yields a discarded value, which is_object() rejects below.
    const json doc = json::parse(text, nullptr, false);
    if (!doc.is_object() || Text(doc, "userId").empty() || Text(doc, "refreshToken").empty()) {
        engine::Log::Warning("Firebase: the kept user is unreadable; signed out");
        return;
    }
    // The ID token stays empty after a load, so the first GetIdToken of a launch has to refresh.
    _user = FirebaseUser{Text(doc, "userId"), Text(doc, "displayName")};
    _refreshToken = Text(doc, "refreshToken");
}

void FirebaseAuthRest::SaveUser() const {
    if (_config.userFile.empty())
        return;
    std::error_code ec;
    // No user means no file: signing out reaches this branch, and ec keeps a file that is already
    // gone from throwing.
    if (!_user) {
        std::filesystem::remove(_config.userFile, ec);
        return;
    }
    const json doc = {
        {"userId", _user->userId}, {"displayName", _user->displayName}, {"refreshToken", _refreshToken}};
    const std::string failure = engine::WriteFileAtomically(_config.userFile, doc.dump());
    if (!failure.empty()) {
        engine::Log::Warning("Firebase: the user could not be kept: " + failure);
        return;
    }
    std::filesystem::permissions(_config.userFile,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::replace, ec);
}

void FirebaseAuthRest::SetIdToken(std::string idToken, const std::string& expiresIn) {
    _idToken = std::move(idToken);
    // Used when expiresIn is empty or no number, because std::stol then throws and leaves it
    // unchanged. With "3600" the token counts as fresh for 3540 seconds; with "60" or less it is
    // stale at once and the next GetIdToken refreshes.
    long seconds = 3600;
    try {
        seconds = std::stol(expiresIn);
    } catch (...) {
    }
    _idTokenExpires = Clock::now() + std::chrono::seconds(seconds) - kExpiryMargin;
}

void FirebaseAuthRest::SignInWithCredential(const AuthCredential& credential, SignInDone done) {
    // Only the tokens the credential carries are sent: a Facebook one gives
    // "providerId=facebook.com&access_token=...", without id_token or nonce.
    std::vector<std::pair<std::string, std::string>> post = {{"providerId", credential.providerId}};
    if (!credential.accessToken.empty())
        post.emplace_back("access_token", credential.accessToken);
    if (!credential.idToken.empty())
        post.emplace_back("id_token", credential.idToken);
    if (!credential.rawNonce.empty())
        post.emplace_back("nonce", credential.rawNonce);
    const json body = {{"postBody", rest::Form(post)},
                       {"requestUri", "http://localhost"},
                       {"returnIdpCredential", true},
                       {"returnSecureToken", true}};
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url =
        _config.identityToolkitUrl + "/v1/accounts:signInWithIdp?key=" + rest::Encode(_config.apiKey);
    request.headers = {{"Content-Type", "application/json"}};
    request.body = body.dump();
    request.timeoutSeconds = _config.timeoutSeconds;
    // Each request remembers its own number. If attempt 1 answers after attempt 2 has started, 1
    // no longer equals the counter, so its caller gets an error and the session is left alone,
    // even when attempt 2 fails later.
    const std::uint64_t attempt = ++_signInAttempt;
    _requests.Keep(_http.Send(
        std::move(request), [this, attempt, done = std::move(done)](const engine::HttpResponse& r) {
            if (attempt != _signInAttempt) {
                done(nullptr, "signed out or signed in again meanwhile");
                return;
            }
            std::string failure = rest::FailureOf(r);
            const json doc = failure.empty() ? json::parse(r.body, nullptr, false) : json();
            if (failure.empty() &&
                (!doc.is_object() || Text(doc, "localId").empty() || Text(doc, "idToken").empty()))
                failure = "the sign-in answer is not a user";
            if (!failure.empty()) {
                done(nullptr, failure);  // the user signed in before, if any, stays with its tokens
                return;
            }
            // Must be worked out before _user is overwritten; afterwards the ids would match every
            // time.
            const bool sameUser = _user && _user->userId == Text(doc, "localId");
            _user = FirebaseUser{Text(doc, "localId"), Text(doc, "displayName")};
            _refreshToken = Text(doc, "refreshToken");
            SetIdToken(Text(doc, "idToken"), Text(doc, "expiresIn"));
            SaveUser();
            // A refresh of the former session still running would answer with the former session's
            // token: it is dropped, and its waiters hear this session's token, or that the user changed.
            const std::string token = _idToken;
            // Copies, because the callbacks below may sign out or sign in again, which changes
            // _user and _idToken while the pointers are still in use.
            const FirebaseUser user = *_user;
            if (sameUser)
                FinishRefresh(&token, "");
            else
                FinishRefresh(nullptr, "another user signed in meanwhile");
            done(&user, "");
        }));
}

void FirebaseAuthRest::SignOut() {
    // Makes a sign-in still in flight stale, so its answer cannot bring a user back after the
    // sign-out. The state is cleared before the waiters run, so one that asks again at once hears
    // that no user is signed in.
    ++_signInAttempt;
    _user.reset();
    _refreshToken.clear();
    _idToken.clear();
    SaveUser();
    FinishRefresh(nullptr, "signed out");
}

void FirebaseAuthRest::GetIdToken(bool forceRefresh, TokenDone done) {
    if (!_user) {
        done(nullptr, "no user is signed in");
        return;
    }
    // A forced refresh skips the kept token even when it looks fresh, since its expiry says
    // nothing about whether the server still accepts it.
    if (!forceRefresh && !_idToken.empty() && Clock::now() < _idTokenExpires) {
        const std::string token = _idToken;
        done(&token, "");
        return;
    }
    // Callers arriving during a refresh only join the queue: three calls in a row cost one
    // request, and all three get its answer.
    _tokenWaiters.push_back(std::move(done));
    if (!_refreshing)
        Refresh();
}

void FirebaseAuthRest::Refresh() {
    _refreshing = true;
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = _config.secureTokenUrl + "/v1/token?key=" + rest::Encode(_config.apiKey);
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    request.body = rest::Form({{"grant_type", "refresh_token"}, {"refresh_token", _refreshToken}});
    request.timeoutSeconds = _config.timeoutSeconds;
    _refresh = _http.Send(std::move(request), [this](const engine::HttpResponse& r) {
        std::string failure = rest::FailureOf(r);
        const json doc = failure.empty() ? json::parse(r.body, nullptr, false) : json();
        if (failure.empty() && (!doc.is_object() || Text(doc, "id_token").empty()))
            failure = "the token answer is not a token";
        // A failed refresh leaves the user and the refresh token in place, so a later GetIdToken
        // can try again.
        if (!failure.empty()) {
            FinishRefresh(nullptr, "token refresh failed: " + failure);
            return;
        }
        // The answer may bring a replacement refresh token. It is saved at once, so that the next
        // launch does not start from the old one; an absent or equal one costs no write.
        if (!Text(doc, "refresh_token").empty() && Text(doc, "refresh_token") != _refreshToken) {
            _refreshToken = Text(doc, "refresh_token");
            SaveUser();
        }
        SetIdToken(Text(doc, "id_token"), Text(doc, "expires_in"));
        const std::string token = _idToken;
        FinishRefresh(&token, "");
    });
}

void FirebaseAuthRest::FinishRefresh(const std::string* idToken, const std::string& error) {
    _refresh.Cancel();  // its answer, when one is still to come, is owed to no one
    _refreshing = false;
    // The queue is taken out and _refreshing reset before any callback runs, so a waiter that
    // calls GetIdToken again joins a new queue and can start a new refresh instead of growing the
    // vector being walked.
    std::vector<TokenDone> waiters = std::move(_tokenWaiters);
    _tokenWaiters.clear();
    for (TokenDone& waiter : waiters)
        waiter(idToken, error);
}

}  // namespace sdk
