/*
 * Runs the Facebook sign-in on top of FacebookSetup, which OnCreate makes only when a platform is
 * set. Login raises started; the setup's answer then leads to completed and the cloud sign-in, or
 * to failed.
 */
#include "player/social/FacebookLogin.h"

#include "player/SaveController.h"
#include "player/cloud/CloudSaveController.h"

void FacebookLogin::OnCreate() {
    // The base class subscribes the buttons, so without this call clicks would not reach Login.
    SocialLogin::OnCreate();
    if (platform) {
        _facebookSetup = std::make_unique<FacebookSetup>(
            *platform, isInternetAvailable, [this](bool loggedIn) { OnFacebookSetupCompleted(loggedIn); });
    }
}

void FacebookLogin::Login() {
    InvokeStart();
    if (!_facebookSetup) {
        OnLoginFailed();  // no platform in the scene
        return;
    }
    _facebookSetup->ContinueWithFacebook([this] { OnFBLoginComplete(); }, [this] { OnLoginFailed(); });
}

void FacebookLogin::OnFBLoginComplete() {
    InvokeComplete();
    if (auto credential = _facebookSetup->GetCredential()) {
        if (cloudSave)
            cloudSave->SignInWithCredential(*credential, PlayerSaveType::Facebook);
    }
    if (SaveController* save = SaveController::Instance())
        save->playerData.playerSaveType = PlayerSaveType::Facebook;
}

void FacebookLogin::OnLoginFailed() {
    InvokeFail();
}
