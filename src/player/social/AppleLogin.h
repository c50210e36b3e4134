#pragma once

#include "player/social/SocialLogin.h"

class AppleLoginController;
class IAlertPopup;

// Sign-in with Apple: the Apple login, then the cloud sign-in with its credential. A failure also
// shows the sign-in error alert.
class AppleLogin : public SocialLogin {
  public:
    AppleLoginController* appleLogin = nullptr;  // set in the scene
    IAlertPopup* alertPopup = nullptr;           // set in the scene; else the game manager's

    void Login() override;
};
