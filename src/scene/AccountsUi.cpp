/*
 * Builds the account side of the scene and reports its state. BuildCloudSave comes first, because
 * BuildAccountsUi looks up the cloud services in the scene and hands out.cloudSave to both
 * providers and the settings menu. WireStartScreenSignIn then adds the start screen's buttons to
 * the same providers, so both screens share one login path. The three fill one AccountObjects with
 * pointers to objects the scene holds, and AccountsState reads it without changing anything.
 */
#include "scene/AccountsUi.h"

#include <memory>

#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/SaveController.h"
#include "player/cloud/CloudSaveController.h"
#include "player/social/AppleLogin.h"
#include "player/social/AppleLoginController.h"
#include "player/social/FacebookLogin.h"
#include "player/social/SignInUIController.h"
#include "scene/CloudServices.h"
#include "scene/MainScene.h"
#include "scene/UiStateJson.h"
#include "sdk/apple/SignInWithApple.h"
#include "sdk/facebook/DeviceLoginDialog.h"
#include "sdk/facebook/FacebookDesktop.h"
#include "services/ads/policy/GameAds.h"
#include "ui/menu/SettingsMenu.h"
#include "ui/menu/SettingsUser.h"
#include "ui/menu/StartScreen.h"
#include "ui/popups/AlertPopup.h"

namespace {

// Owns the Sign in with Apple stand-in for the scene's lifetime.
class AppleServiceHost : public engine::Component {
  public:
    sdk::SignInWithAppleUnavailable service;
};

}  // namespace

void BuildCloudSave(engine::Runtime& rt, const AccountsSettings& settings, AccountObjects& out) {
    engine::Scene& scene = rt.scene();
    CloudServices& services = BuildCloudServices(rt, settings);
    out.cloudSave = &scene.CreateObject("CloudSaveController").AddComponent<CloudSaveController>();
    out.cloudSave->databaseURL = services.databaseURL;
    out.cloudSave->services = services.firebase;
}

void BuildAccountsUi(engine::Scene& scene, const AccountsSettings& settings, const PopupParameters* params,
                     Underlay* underlay, AlertPopup* alert, int sortingLayer, AccountObjects& out) {
    sdk::DeviceLoginDialogOptions dialog;
    dialog.sortingLayer = sortingLayer;
    dialog.sortingOrder = settings.dialogOrder;
    // AddFacebookPlatform below is given this dialog by dereferencing the pointer, so the dialog
    // has to exist first.
    out.dialog = &sdk::BuildDeviceLoginDialog(scene, dialog);

    CloudServices* services = FindCloudServices(scene);
    // Without cloud services the platform stays null; FacebookLogin then creates no setup, and a
    // click raises started followed at once by failed.
    out.facebookPlatform = services ? &AddFacebookPlatform(scene, *services, *out.dialog) : nullptr;

    engine::SceneObject& logins = scene.CreateObject("SocialLogins");
    out.facebook = &logins.AddComponent<FacebookLogin>();
    out.facebook->platform = out.facebookPlatform;
    out.facebook->isInternetAvailable = services ? services->firebase.isInternetAvailable : nullptr;
    out.facebook->cloudSave = out.cloudSave;

    // The service is a member of the host component, so this pointer is good for as long as that
    // component lives.
    out.appleService = &logins.AddComponent<AppleServiceHost>().service;
    out.appleController = &logins.AddComponent<AppleLoginController>();
    out.appleController->appleLogin = out.appleService;
    out.apple = &logins.AddComponent<AppleLogin>();
    out.apple->appleLogin = out.appleController;
    out.apple->cloudSave = out.cloudSave;
    out.apple->alertPopup = alert;

    out.settings =
        SettingsViews::BuildSettingsPopup(scene, params, underlay, sortingLayer, settings.settingsOrder);
    // The popup and its Apple button are used without a test, so BuildSettingsPopup has to supply
    // both.
    SettingsMenu& menu = *out.settings.popup;
    menu.packageName = settings.packageName;
    menu.supportURL = settings.supportURL;
    menu.aboutURL = settings.aboutURL;
    menu.socialLogins = {out.facebook, out.apple};
    menu.cloudSave = out.cloudSave;
    menu.alertPopup = alert;
    // SocialLogin::OnCreate goes through the list once, so buttons have to be added before it
    // runs; one added later would get no click handler.
    out.facebook->buttons.push_back(out.settings.facebookButton);
    out.apple->buttons.push_back(out.settings.appleButton);
    out.settingsSignIn = &logins.AddComponent<SignInUIController>();
    out.settingsSignIn->appleButtonGO = &out.settings.appleButton->object();
}

void WireStartScreenSignIn(engine::Scene& scene, MainScene& m) {
    AccountObjects& a = m.accounts;
    // A set facebook pointer shows that BuildAccountsUi has run. That call also sets apple, which
    // is why apple is used below without its own test.
    if (!m.screens.startScreen || !a.facebook)
        return;
    if (m.screens.facebookButton)
        a.facebook->buttons.push_back(m.screens.facebookButton);
    if (m.screens.appleButton) {
        a.apple->buttons.push_back(m.screens.appleButton);
        a.startScreenSignIn = &scene.CreateObject("StartScreenSignIn").AddComponent<SignInUIController>();
        a.startScreenSignIn->appleButtonGO = &m.screens.appleButton->object();
    }
    // The start screen gets the address of the controller's event, not a copy, so the cloud save
    // must outlive its use there.
    if (a.cloudSave)
        m.screens.startScreen->cloudSignInCompleted = &a.cloudSave->OnCredentionSignInCompleted;
}

nlohmann::json AccountsState(const MainScene& m) {
    using nlohmann::json;
    const AccountObjects& a = m.accounts;
    const CloudSaveController* cloud = a.cloudSave;
    // Parts of the scene may be absent: a missing controller or record gives false, 0 or null
    // below instead of a failure.
    const PlayerData* record = m.save ? &m.save->playerData : nullptr;
    json out;
    out["cloud"] = {
        {"active", cloud && cloud->isFirebaseActive},
        {"signedIn", cloud && cloud->IsUserSignedIn()},
        {"requestCompleted", cloud && cloud->requestCompleted},
        {"uploadsPending", cloud ? cloud->uploadsPending() : 0},
        {"lastUpload", cloud ? cloud->lastUpload() : 0},
        {"usingFirebase", record && record->usingFirebase},
        {"playerSaveType", record ? static_cast<int>(record->playerSaveType) : 0},
        {"username", record && record->username ? json(*record->username) : json(nullptr)},
    };
    const SettingsMenu* settings = a.settings.popup;
    // settingsView follows this alone, while the facebook button also needs the popup visible. A
    // hidden popup with its sign-in view still selected therefore reports "signIn" but gives the
    // start screen's button.
    const bool signInView = settings && settings->signInViewShown();
    json screens = {
        {"settingsOpen", settings && settings->isVisible},
        {"settingsView", signInView ? "signIn" : "main"},
        {"settingsLabel",
         settings && settings->signInOutText ? json(settings->signInOutText->text()) : json("")},
        {"settingsName", a.settings.user ? json(a.settings.user->shownName()) : json("")},
        {"signInDialog", a.dialog && a.dialog->isShown() ? json(a.dialog->shownCode()) : json(nullptr)},
    };
    // "facebook" is the Facebook button on screen: the settings' sign-in view's while it is up, else
    // the start screen's.
    const engine::Button* facebook =
        settings && settings->isVisible && signInView ? a.settings.facebookButton : m.screens.facebookButton;
    // Missing buttons are passed on as null pointers, so every key is present whichever screens
    // were built.
    json buttons = {
        {"menuSettings", ButtonStateJson(m.screens.settingsButton)},
        {"facebook", ButtonStateJson(facebook)},
        {"signInOut", ButtonStateJson(settings ? settings->signInOutButton : nullptr)},
        {"guestSettings", ButtonStateJson(settings ? settings->guestButton : nullptr)},
        {"socialBack", ButtonStateJson(settings ? settings->socialBackButton : nullptr)},
        {"rateUs", ButtonStateJson(settings ? settings->rateUsButton : nullptr)},
        {"support", ButtonStateJson(settings ? settings->supportButton : nullptr)},
        {"about", ButtonStateJson(settings ? settings->aboutButton : nullptr)},
        {"settingsGame", ButtonStateJson(m.accounts.settings.gameButton)},
        {"settingsClose", ButtonStateJson(settings ? settings->hideButton : nullptr)},
        {"dialogCancel", ButtonStateJson(a.dialog ? a.dialog->cancelButton : nullptr)},
    };
    out["screens"] = std::move(screens);
    out["buttons"] = std::move(buttons);
    return out;
}
