#pragma once

#include <string>

#include "services/ads/AdInterfaces.h"
#include "services/ads/AdsSettings.h"

namespace Services::Ads {

// What every network adapter derives from: its manager (to report outcomes and clicks to), the
// identifiers of the current platform and its weight in the draw.
class AdProviderBase : public virtual IProvider {
  public:
    AdProviderBase(AdsManager* manager, AdProviderID& ids, float probability)
        : manager(manager), ids(ids), probability(probability) {}
    ~AdProviderBase() override = default;

    AdProviderBase* This() override { return this; }
    float GetProbability() const override { return probability; }
    virtual Provider provider() const = 0;
    // The name of provider(), the prefix of the manager's log lines ("IronSource").
    virtual std::string Name() const { return ToString(provider()); }
    virtual bool IsInialized() const = 0;
    virtual void Initialize() = 0;

    void SetProbability(float newProbability) { probability = newProbability; }

  protected:
    AdsManager* manager;
    AdProviderID& ids;
    float probability;
};

}  // namespace Services::Ads
