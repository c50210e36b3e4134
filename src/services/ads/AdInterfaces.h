#pragma once

#include "services/ads/AdTypes.h"
#include "services/ads/utilites/IRandomElement.h"

// The four small interfaces through which the ads manager drives any network without knowing which
// one it is. An adapter implements IProvider once (virtual bases) and any of the three ad kinds.
namespace Services::Ads {

class AdProviderBase;

class IProvider : public virtual Utilites::IRandomElement {
  public:
    // The adapter behind an interface reference (for its provider and Name).
    virtual AdProviderBase* This() = 0;
};

class IBannerAd : public virtual IProvider {
  public:
    virtual void InitBanner(BannerPositon positon, BannerSize size, int width, int height) = 0;
    virtual AdState GetStateBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

class IInterstitialVideo : public virtual IProvider {
  public:
    virtual AdState GetStateInterstitial() = 0;
    virtual bool IsReadyInterstitial() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
};

class IRewardedVideo : public virtual IProvider {
  public:
    virtual AdState GetStateRewarded() = 0;
    virtual bool IsReadyRewardedVideo() = 0;
    virtual void RequestRewardedVideo() = 0;
    virtual void ShowRewardedVideo() = 0;
};

}  // namespace Services::Ads
