#pragma once

#include <functional>
#include <string_view>

#include "player/social/SocialLogin.h"

class AppleLoginController;

// Sign-in with Apple: the Apple login, then the cloud sign-in with its credential. A failure also
// shows the sign-in error alert.
class AppleLogin : public SocialLogin {
  public:
    AppleLoginController* appleLogin = nullptr;  // set in the scene
    // Shows the alert popup with the translation of a term key (set in the scene).
    std::function<void(std::string_view term)> showAlertTerm;

    void Login() override;
};
