#include "scene/AdsStateJson.h"

#include "scene/AdsScene.h"
#include "scene/UiStateJson.h"
#include "sdk/ads/AdPanels.h"
#include "services/ads/AdsManager.h"
#include "services/ads/policy/GameAds.h"

using nlohmann::json;
using Services::Ads::AdType;

void AddAdsState(const AdsObjects& ads, json& state) {
    // Without a manager the state stays untouched, with neither "ads" nor buttons.adClose.
    if (!ads.manager)
        return;
    Services::Ads::AdsManager& m = *ads.manager;
    auto kind = [&m](AdType type) {
        return json{{"provider", Services::Ads::ToString(m.GetProviderType(type))},
                    {"state", Services::Ads::ToString(m.GetState(type))}};
    };
    json showing = nullptr;
    const sdk::AdPanelKind panel = ads.panels ? ads.panels->showing() : sdk::AdPanelKind::None;
    if (panel == sdk::AdPanelKind::Interstitial)
        showing = "Interstitial";
    else if (panel == sdk::AdPanelKind::RewardedVideo)
        showing = "RewardedVideo";
    // This replaces a whole "ads" object, whereas the last statement adds one key to "buttons" and
    // keeps those already there.
    state["ads"] = {{"initialized", m.isInitialized()},
                    {"showing", showing},
                    {"interstitial", kind(AdType::Interstitial)},
                    {"rewarded", kind(AdType::RewardedVideo)},
                    {"banner", kind(AdType::Banner)},
                    {"bannerShown", ads.panels && ads.panels->bannerShown()},
                    {"lastAd", ads.gameAds ? ads.gameAds->lastAd() : 0.0}};
    state["buttons"]["adClose"] = ButtonStateJson(ads.panels ? ads.panels->closeButton() : nullptr);
}
