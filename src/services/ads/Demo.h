#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/ads/AdTypes.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Services::Ads {

class AdsManager;

// The advertising test screen: buttons to initialise the manager, load and show a banner, an
// interstitial and a rewarded video, and text fields showing every frame whether the manager is
// initialised and which network and state each ad type has. It switches the manager's log on for as
// long as the application runs. Its texts carry rich-text markup (<b>, <color=...>); the labels show
// them without the tags, bold or coloured as marked.
class Demo : public engine::Component {
  public:
    // Scene inputs.
    AdsManager* _manager = nullptr;  // looked up in the scene when not supplied
    engine::Text* status = nullptr;
    engine::Text* result = nullptr;
    engine::Button* buttonInit = nullptr;
    engine::Text* statusBanner = nullptr;
    engine::Button* buttonLoadBanner = nullptr;
    engine::Button* buttonShowBanner = nullptr;
    engine::Text* buttonShowBannerText = nullptr;
    engine::Text* statusInt = nullptr;
    engine::Button* buttonLoadInt = nullptr;
    engine::Button* buttonShowInt = nullptr;
    engine::Text* statusRew = nullptr;
    engine::Button* buttonLoadRew = nullptr;
    engine::Button* buttonShowRew = nullptr;

    void InitAds();
    void LoadBanner();
    void LoadInterstitial();
    void LoadRewarded();
    void ShowBanner();
    void ShowInterstitial();
    void ShowRewarded();

    // The texts as written, markup included.
    const std::string& statusMarkup() const { return _status; }
    const std::string& resultMarkup() const { return _result; }
    const std::string& bannerMarkup() const { return _banner; }
    const std::string& interstitialMarkup() const { return _interstitial; }
    const std::string& rewardedMarkup() const { return _rewarded; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

  private:
    void OnInterstitialState(AdState state);
    void OnRewardedState(AdState state);
    void ShowResult(AdType type, const char* label);
    void SetResult(std::string markup);

    std::string _status, _result, _banner, _interstitial, _rewarded;
    engine::ScopedSubscription _interstitialSub, _rewardedSub;
    engine::SubscriptionSet _buttons;
};

// Shows rich-text markup on a label: the tags go, a <b> anywhere makes it bold and the first
// <color=green|red|#rrggbb> colours it.
void SetMarkupText(engine::Text& text, const std::string& markup);

}  // namespace Services::Ads
