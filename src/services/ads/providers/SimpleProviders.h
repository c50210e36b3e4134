#pragma once

#include "services/ads/AdProviderBase.h"

namespace sdk {
class MainThreadContext;
}

// The four networks that make no network call in this game: each answers from its own state fields
// and reports an outcome at once (or, for AdColony's show and Facebook's banner, never).
namespace Services::Ads {

// The framework vendor's own network: its interstitial side loads only with a network, its rewarded
// side answers NoAds whenever there is one.
class EngineAdsProvider : public AdProviderBase, public IInterstitialVideo, public IRewardedVideo {
  public:
    using AdProviderBase::AdProviderBase;
    Provider provider() const override { return Provider::EngineAds; }
    bool IsInialized() const override { return true; }
    void Initialize() override;

    AdState GetStateInterstitial() override { return _stateInterstitial; }
    bool IsReadyInterstitial() override { return true; }
    void RequestInterstitial() override;
    void ShowInterstitial() override;

    AdState GetStateRewarded() override;
    bool IsReadyRewardedVideo() override;
    void RequestRewardedVideo() override;
    void ShowRewardedVideo() override;

  private:
    AdState _stateInterstitial = AdState::None;
    AdState _stateRewarded = AdState::None;
};

// Counts every show as run to its end at once, without showing anything.
class AdMobProvider : public AdProviderBase, public IInterstitialVideo, public IRewardedVideo {
  public:
    using AdProviderBase::AdProviderBase;
    Provider provider() const override { return Provider::AdMob; }
    bool IsInialized() const override { return _isInit; }
    void Initialize() override;

    AdState GetStateInterstitial() override { return StateOf(_stateInterstitial); }
    bool IsReadyInterstitial() override { return Ready(_stateInterstitial); }
    void RequestInterstitial() override { Request(_stateInterstitial); }
    void ShowInterstitial() override;

    AdState GetStateRewarded() override { return StateOf(_stateRewarded); }
    bool IsReadyRewardedVideo() override { return Ready(_stateRewarded); }
    void RequestRewardedVideo() override { Request(_stateRewarded); }
    void ShowRewardedVideo() override;

  private:
    AdState StateOf(AdState& state);
    bool Ready(AdState& state);
    void Request(AdState& state);

    static sdk::MainThreadContext* _context;  // captured on initialising, used for nothing else
    bool _isInit = false;
    bool _isReward = false;  // carried, not used
    AdState _stateInterstitial = AdState::None;
    AdState _stateRewarded = AdState::None;
};

// Shows by setting Showing and never reports an outcome.
class AdColonyProvider : public AdProviderBase, public IInterstitialVideo, public IRewardedVideo {
  public:
    using AdProviderBase::AdProviderBase;
    Provider provider() const override { return Provider::AdColony; }
    bool IsInialized() const override { return _configured; }
    void Initialize() override;
    void EnableAllCallbacks() { enabledAllCallbaks = true; }
    bool allCallbacksEnabled() const { return enabledAllCallbaks; }

    AdState GetStateInterstitial() override { return _stateInterstitial; }
    bool IsReadyInterstitial() override { return true; }
    void RequestInterstitial() override {}
    void ShowInterstitial() override { _stateInterstitial = AdState::Showing; }

    AdState GetStateRewarded() override { return _stateRewarded; }
    bool IsReadyRewardedVideo() override { return true; }
    void RequestRewardedVideo() override {}
    void ShowRewardedVideo() override { _stateRewarded = AdState::Showing; }

  private:
    bool _configured = false;
    bool enabledAllCallbaks = false;
    AdState _stateInterstitial = AdState::None;
    AdState _stateRewarded = AdState::None;
};

// Interstitial and rewarded answer Finished at once; a banner never leaves Loading.
class FacebookAdNetworkProvider : public AdProviderBase,
                                  public IBannerAd,
                                  public IInterstitialVideo,
                                  public IRewardedVideo {
  public:
    using AdProviderBase::AdProviderBase;
    Provider provider() const override { return Provider::FacebookAdNetwork; }
    bool IsInialized() const override { return _isInit; }
    void Initialize() override;

    void InitBanner(BannerPositon, BannerSize, int, int) override { _stateBanner = AdState::Loading; }
    AdState GetStateBanner() override { return _stateBanner; }
    void ShowBanner() override;
    void HideBanner() override;

    AdState GetStateInterstitial() override { return _stateInterstitial; }
    bool IsReadyInterstitial() override { return Ready(_stateInterstitial); }
    void RequestInterstitial() override { Request(_stateInterstitial); }
    void ShowInterstitial() override;

    AdState GetStateRewarded() override { return _stateRewarded; }
    bool IsReadyRewardedVideo() override { return Ready(_stateRewarded); }
    void RequestRewardedVideo() override { Request(_stateRewarded); }
    void ShowRewardedVideo() override;

  private:
    bool Ready(AdState& state);
    void Request(AdState& state);

    bool _isInit = false;
    bool _bannerAutoShow = false;  // carried, not used
    AdState _stateBanner = AdState::None;
    AdState _stateInterstitial = AdState::None;
    AdState _stateRewarded = AdState::None;
};

}  // namespace Services::Ads
