/*
 * Turns one settings entry into the adapter class for its network, passing on the manager, the
 * current platform's identifiers and the entry's default weight.
 */
#include "services/ads/AdsSettings.h"

#include "services/ads/AdProviderBase.h"
#include "services/ads/providers/IronSourceProvider.h"
#include "services/ads/providers/SimpleProviders.h"

namespace Services::Ads {

std::unique_ptr<AdProviderBase> AdsSettings::ProviderData::GetNewProviderInstance(AdsManager* manager) {
    // The non-const overload gives a reference into this entry, not a copy.
    AdProviderID& id = CurrentPlatformID();
    switch (provider) {
        case Provider::EngineAds:
            return std::make_unique<EngineAdsProvider>(manager, id, defaultProbability);
        case Provider::AdMob:
            return std::make_unique<AdMobProvider>(manager, id, defaultProbability);
        case Provider::AdColony:
            return std::make_unique<AdColonyProvider>(manager, id, defaultProbability);
        case Provider::IronSource:
            return std::make_unique<IronSourceProvider>(manager, id, defaultProbability);
        case Provider::FacebookAdNetwork:
            return std::make_unique<FacebookAdNetworkProvider>(manager, id, defaultProbability);
        // None is listed and there is no default, so a compiler can warn when a new Provider value
        // lacks a case. The result is then null, which a caller must check.
        case Provider::None:
            break;
    }
    return nullptr;
}

}  // namespace Services::Ads
