#pragma once

#include <functional>
#include <memory>

#include "player/social/FacebookSetup.h"
#include "player/social/SocialLogin.h"

// Sign-in with Facebook: the platform's login, then the cloud sign-in with its credential.
class FacebookLogin : public SocialLogin {
  public:
    sdk::IFacebookPlatform* platform = nullptr;  // set in the scene
    std::function<bool()> isInternetAvailable;   // set in the scene; none: always reachable

    void OnCreate() override;
    void Login() override;
    // Its failures are a cancelled, refused or expired login (the player's own choice) or no network:
    // no alert.
    bool FailureIsAlerted() const override { return false; }

    FacebookSetup* facebookSetup() const { return _facebookSetup.get(); }

  private:
    void OnFacebookSetupCompleted(bool /*loggedIn*/) {}
    void OnFBLoginComplete();
    void OnLoginFailed();

    std::unique_ptr<FacebookSetup> _facebookSetup;
};
