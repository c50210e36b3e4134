#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/facebook/FacebookPlatform.h"
#include "sdk/firebase/AuthCredential.h"

// Wraps the Facebook platform: initialisation (once; later set-ups only report an app activation),
// login with read permissions, the credential for the cloud sign-in and Graph requests.
class FacebookSetup {
  public:
    // `isInternetAvailable` none: always reachable.
    FacebookSetup(sdk::IFacebookPlatform& platform, std::function<bool()> isInternetAvailable);
    // With a callback that hears, once initialised, whether a Facebook user is logged in.
    FacebookSetup(sdk::IFacebookPlatform& platform, std::function<bool()> isInternetAvailable,
                  std::function<void(bool)> initCallback);

    void InitCallback();
    bool IsLoggedIn() const { return _platform.IsLoggedIn(); }
    void SetPermissions(std::vector<std::string> newPermissions) {
        setPermissions = std::move(newPermissions);
    }
    void ContinueWithFacebook(std::function<void()> onComlete, std::function<void()> onFail);
    // A credential of the Facebook provider from the current access token, when a user is logged in.
    std::optional<sdk::AuthCredential> GetCredential() const;
    // Graph "/me?fields=id,name,friends" parsed into a map of its top-level values (texts as they are,
    // anything else as JSON text).
    void GetUserInfo(std::function<void(const std::map<std::string, std::string>&)> onComlete,
                     std::function<void()> onFail);
    void LogOut() { _platform.LogOut(); }

    bool loggedIn() const { return _loggedIn; }

    std::function<void(bool)> initExternalCallback;
    std::vector<std::string> setPermissions;

  private:
    sdk::IFacebookPlatform& _platform;
    std::function<bool()> _isInternetAvailable;
    bool _loggedIn = false;
    // The platform's answers check it, so none reaches a set-up that has gone.
    std::shared_ptr<char> _life = std::make_shared<char>();
};
