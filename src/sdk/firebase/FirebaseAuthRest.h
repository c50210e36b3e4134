#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "sdk/firebase/FirebaseServices.h"
#include "sdk/http/RestCall.h"

namespace engine {
class HttpClient;
}

// Firebase Authentication over its REST interface: the Identity Toolkit's accounts:signInWithIdp for
// a provider's credential, the Secure Token service's refresh of the ID token, and the current user,
// kept across launches in `userFile` (the user id, the display name and the refresh token, readable by
// the owner only) the way the platform libraries keep it on a phone. The ID token lives in memory only.
namespace sdk {

class FirebaseAuthRest : public IFirebaseAuth {
  public:
    struct Config {
        std::string identityToolkitUrl;  // "https://identitytoolkit.googleapis.com"
        std::string secureTokenUrl;      // "https://securetoken.googleapis.com"
        std::string apiKey;
        double timeoutSeconds = 15;
        std::filesystem::path userFile;  // empty: nothing is kept
    };

    FirebaseAuthRest(engine::HttpClient& http, Config config);

    void SignInWithCredential(const AuthCredential& credential, SignInDone done) override;
    const FirebaseUser* CurrentUser() const override { return _user ? &*_user : nullptr; }
    void SignOut() override;
    void GetIdToken(bool forceRefresh, TokenDone done) override;

  private:
    using Clock = std::chrono::steady_clock;
    void Refresh();
    void FinishRefresh(const std::string* idToken, const std::string& error);
    void LoadUser();
    void SaveUser() const;
    void SetIdToken(std::string idToken, const std::string& expiresIn);

    engine::HttpClient& _http;
    Config _config;
    std::optional<FirebaseUser> _user;
    std::string _refreshToken;
    std::string _idToken;
    Clock::time_point _idTokenExpires{};
    // All answered by the one refresh running, or by whatever replaces its session first (a sign-out,
    // a sign-in that succeeds), which also cancels it.
    std::vector<TokenDone> _tokenWaiters;
    bool _refreshing = false;
    engine::HttpHandle _refresh;
    std::uint64_t _signInAttempt = 0;  // a sign-out or a newer sign-in makes older sign-ins' answers stale
    rest::Requests _requests;
};

}  // namespace sdk
