/*
 * Wires the popup's buttons and the providers' login events to handlers that switch between the
 * two views and relabel the sign-in button. The saved usingFirebase flag decides what that button
 * says and does: UpdateVisuals reads it on opening, SignInOut on a press. Buttons are bound at
 * creation, logins and translated labels at start, and the subscriptions sit in one set that
 * OnDestroy clears.
 */
#include "ui/menu/SettingsMenu.h"

#include "engine/core/Scene.h"
#include "engine/system/Links.h"
#include "engine/system/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/SaveController.h"
#include "player/cloud/CloudSaveController.h"
#include "player/social/SocialLogin.h"
#include "ui/audio/AudioManager.h"
#include "ui/menu/SettingsUser.h"
#include "ui/popups/AlertPopup.h"
#include "ui/popups/base/Underlay.h"

void SettingsMenu::OnCreate() {
    ChangePopupState(false);
    // The handlers capture this, so each subscription goes into the set that OnDestroy clears. A
    // button left unset is skipped.
    const auto bind = [this](engine::Button* button, auto handler) {
        if (button)
            _subscriptions += button->onClick.SubscribeScoped(handler);
    };
    bind(hideButton, [this] { ClosePopup(); });
    bind(rateUsButton, [this] { OpenReviewStore(); });
    bind(signInOutButton, [this] { SignInOut(); });
    bind(supportButton, [this] { engine::Links::Open(supportURL); });
    bind(aboutButton, [this] { engine::Links::Open(aboutURL); });
    // Guest writes nothing to the save: it returns to the main view and redraws the row from what
    // is stored.
    bind(guestButton, [this] { UpdateVisuals(); });
    bind(socialBackButton, [this] { ShowView(false); });
}

void SettingsMenu::OnStart() {
    for (SocialLogin* login : socialLogins) {
        if (!login)
            continue;
        _subscriptions += login->OnLoginComplete.SubscribeScoped([this] { OnSocialLoginComplete(); });
        // A provider whose failures are the player's own doing (a cancelled or refused login) or plain
        // network trouble says so without an alert.
        if (login->FailureIsAlerted())
            _subscriptions += login->OnLoginFail.SubscribeScoped([this] { OnSocialLoginFail(); });
    }
    // Without a localization system the English defaults from the header stay in use.
    if (const auto* localization = scene().GetSystem<engine::Localization>()) {
        localization->TryTranslate("Settings/SignIn", inText);
        localization->TryTranslate("Settings/SignOut", outText);
    }
}

void SettingsMenu::OnDestroy() {
    _subscriptions.Clear();
    GamePopup::OnDestroy();
}

void SettingsMenu::OpenPopup() {
    if (underlay)
        underlay->Show();
    ShowTween();
    UpdateVisuals();
}

void SettingsMenu::ClosePopup() {
    if (const AudioManager* audio = AudioManager::Instance())
        AudioManager::PlayOneShot(audio->popupSound2);
    if (underlay)
        underlay->Hide();
    HideTween();
}

bool SettingsMenu::signInViewShown() const {
    return signInMenu && signInMenu->activeSelf();
}

void SettingsMenu::ShowView(bool signIn) {
    if (signInMenu)
        signInMenu->SetActive(signIn);
    if (mainMenu)
        mainMenu->SetActive(!signIn);
}

void SettingsMenu::SetLabel(const std::string& text) {
    if (signInOutText)
        signInOutText->SetText(text);
}

void SettingsMenu::UpdateVisuals() {
    ShowView(false);
    const SaveController* save = SaveController::Instance();
    // An account without a stored name passes an empty string, which SettingsUser replaces with
    // the guest text.
    if (save && save->playerData.usingFirebase) {
        if (settingsUser)
            settingsUser->SetUser(save->playerData.playerSaveType, save->playerData.username.value_or(""));
        SetLabel(outText);
    } else {
        SetLabel(inText);
        if (settingsUser)
            settingsUser->SetUser(PlayerSaveType::Local, "");
    }
}

void SettingsMenu::SignInOut() {
    const SaveController* save = SaveController::Instance();
    if (save && save->playerData.usingFirebase) {
        if (cloudSave)
            cloudSave->SignOut();
        // The row and label are set to the guest state directly, not through UpdateVisuals, so
        // they do not depend on usingFirebase having been cleared by the time SignOut returns.
        if (settingsUser)
            settingsUser->SetUser(PlayerSaveType::Local, "");
        SetLabel(inText);
        return;
    }
    ShowView(true);
}

void SettingsMenu::OnSocialLoginComplete() {
    // A login that completes while the popup is closed needs nothing here, because OpenPopup
    // redraws everything from the save.
    if (!isVisible)
        return;
    ShowView(false);
    SetLabel(outText);
}

void SettingsMenu::OnSocialLoginFail() {
    if (alertPopup)
        alertPopup->ShowAlertTerm("Alert/SignInErr");
}

void SettingsMenu::OpenReviewStore() {
    engine::Links::Open("market://details?id=" + packageName);
}
