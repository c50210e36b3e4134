#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/ads/AdTypes.h"

namespace Services::Ads {

class AdsManager;
class AdProviderBase;

// One network's identifiers on one platform. Only AppID is read: an entry without it is not used.
struct AdProviderID {
    std::string AppID;
    std::string BannerID;        // carried, read by no adapter
    std::string InterstitialID;  // carried, read by no adapter
    std::string RewardID;        // carried, read by no adapter
};

// The networks the manager uses, their weights and identifiers, and whether it starts by itself.
struct AdsSettings {
    struct ProviderData {
        Provider provider = Provider::None;
        float defaultProbability = 0;  // relative weight in the draw of a network per ad type
        AdProviderID Android;
        AdProviderID iOS;

        // The identifiers of the platform the game runs on. The desktop build counts as Android (the
        // platform the game is made for).
        const AdProviderID& CurrentPlatformID() const { return Android; }
        AdProviderID& CurrentPlatformID() { return Android; }
        bool isValid() const { return provider != Provider::None && !CurrentPlatformID().AppID.empty(); }

        // A new adapter for `provider`, holding a reference to this entry's identifiers (so the entry
        // must outlive it); none for None or an unknown value.
        std::unique_ptr<AdProviderBase> GetNewProviderInstance(AdsManager* manager);
    };

    std::vector<ProviderData> providers;  // in the order the manager initialises and draws them
    bool AutoStart = true;
    bool PreloadInterstitial = false;
    bool PreloadRewardedVideo = false;
};

using ProviderData = AdsSettings::ProviderData;

}  // namespace Services::Ads
