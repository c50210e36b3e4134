#pragma once

#include <string>
#include <vector>

#include "ui/popups/base/GamePopup.h"

namespace engine {
class Button;
class SceneObject;
class Text;
}  // namespace engine
class AlertPopup;
class CloudSaveController;
class SettingsUser;
class SocialLogin;
class Underlay;

// The settings popup: who the player is (a guest, or the account the progress is saved under), sign
// in or out of the cloud save, and links to the store's review page, support and about. Two views on
// one popup, exactly one shown: the main view and the sign-in view listing the providers.
//
// The main view is restored by every opening, by guest, by back and by a sign-in that completes while
// the popup is open (which changes only the label; the account row follows at the next opening).
class SettingsMenu : public GamePopup {
  public:
    engine::Button* hideButton = nullptr;
    engine::Button* supportButton = nullptr;
    engine::Button* aboutButton = nullptr;
    engine::Button* rateUsButton = nullptr;
    std::string packageName;
    std::string supportURL;
    std::string aboutURL;
    std::vector<SocialLogin*> socialLogins;
    engine::Button* signInOutButton = nullptr;
    engine::Text* signInOutText = nullptr;
    engine::Button* guestButton = nullptr;
    engine::Button* socialBackButton = nullptr;
    SettingsUser* settingsUser = nullptr;
    CloudSaveController* cloudSave = nullptr;
    AlertPopup* alertPopup = nullptr;
    engine::SceneObject* mainMenu = nullptr;
    engine::SceneObject* signInMenu = nullptr;
    Underlay* underlay = nullptr;  // dims the screen while the popup is up

    std::string inText = "Sign In";
    std::string outText = "Sign Out";

    void OpenPopup() override;
    void ClosePopup() override;
    void UpdateVisuals();
    void OpenReviewStore();
    void SignInOut();
    void OnSocialLoginComplete();
    void OnSocialLoginFail();

    bool signInViewShown() const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    void ShowView(bool signIn);
    void SetLabel(const std::string& text);

    engine::SubscriptionSet _subscriptions;
};
