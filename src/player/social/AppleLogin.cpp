#include "player/social/AppleLogin.h"

#include "player/cloud/CloudSaveController.h"
#include "player/social/AppleLoginController.h"

void AppleLogin::Login() {
    InvokeStart();
    if (!appleLogin)
        return;
    appleLogin->Login(
        [this](const sdk::AuthCredential& credential) {
            InvokeComplete();
            if (cloudSave)
                cloudSave->SignInWithCredential(credential, PlayerSaveType::Apple);
        },
        [this] {
            InvokeFail();
            if (showAlertTerm)
                showAlertTerm("Alert/SignInErr");
        });
}
