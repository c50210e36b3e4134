#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What the game asks of the Facebook platform: initialisation, app activation, login with read
// permissions, the access token, Graph API requests and log-out. Every answer comes on the main thread.
namespace sdk {

class IFacebookPlatform {
  public:
    struct LoginResult {
        std::string error;  // non-empty when the login failed
        bool cancelled = false;
    };
    struct GraphResult {
        std::string error;      // non-empty when the request failed
        std::string rawResult;  // the answer's JSON text
    };

    virtual ~IFacebookPlatform() = default;
    virtual bool IsInitialized() const = 0;
    // onInitComplete runs once, on the main thread, whether or not the initialisation worked.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const LoginResult&)> onResult) = 0;
    // The current access token's text; it is a secret, never logged.
    virtual std::optional<std::string> CurrentAccessToken() const = 0;
    // A Graph API GET, e.g. "/me?fields=id,name".
    virtual void API(const std::string& query, std::function<void(const GraphResult&)> onResult) = 0;
    virtual void LogOut() = 0;
};

}  // namespace sdk
