/*
 * Runs the Apple sign-in through AppleLoginController and passes its credential to the cloud save,
 * raising the start event first and then completion or failure.
 */
#include "player/social/AppleLogin.h"

#include "player/cloud/CloudSaveController.h"
#include "player/social/AppleLoginController.h"
#include "ui/state/GameManager.h"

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
            // The popup set here wins; the game manager's is only a fallback, and with neither no
            // alert appears.
            IAlertPopup* alert = alertPopup;
            if (!alert && GameManager::Instance())
                alert = GameManager::Instance()->alertPopup;
            if (alert)
                alert->ShowAlertTerm("Alert/SignInErr");
        });
}
