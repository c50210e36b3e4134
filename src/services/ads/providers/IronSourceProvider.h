#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/routine/Routine.h"
#include "sdk/ads/IronSourceAgent.h"
#include "services/ads/AdProviderBase.h"

namespace sdk {
class MainThreadContext;
}

namespace Services::Ads {

// Drives the IronSource mediation SDK: initialises it with the application key, loads and shows
// interstitials, rewarded videos and banners through it, and follows its events. The SDK raises its
// events on its own threads: each handler writes its log line there and hands its action to the
// main thread, in the order the events arrived.
//
// Show-succeeded and closed both end an interstitial and the first reports it; the second is ignored
// by the show it belongs to, not by the state (which the next preload has already changed).
//
// A rewarded video's closed and rewarded events come in either order. A close without the reward
// waits LATE_REWARD_GRACE seconds of real time for a rewarded event that follows it; only then is the
// video reported Skipped (a video watched to its end must not lose its reward to the order).
class IronSourceProvider : public AdProviderBase,
                           public IBannerAd,
                           public IInterstitialVideo,
                           public IRewardedVideo {
  public:
    static constexpr float LATE_REWARD_GRACE = 1.0f;

    IronSourceProvider(AdsManager* manager, AdProviderID& ids, float probability);
    ~IronSourceProvider() override;

    Provider provider() const override { return Provider::IronSource; }
    bool IsInialized() const override { return _isInit; }
    void Initialize() override;

    void InitBanner(BannerPositon positon, BannerSize size, int width, int height) override;
    AdState GetStateBanner() override { return _stateBanner; }
    void ShowBanner() override;
    void HideBanner() override;

    AdState GetStateInterstitial() override;
    bool IsReadyInterstitial() override;
    void RequestInterstitial() override;
    void ShowInterstitial() override;

    AdState GetStateRewarded() override;
    bool IsReadyRewardedVideo() override;
    void RequestRewardedVideo() override;
    void ShowRewardedVideo() override;

    static std::optional<sdk::ironsource::IronSourceBannerSize> GetBannerSize(BannerSize size, int width,
                                                                              int height);
    // The reward of the running rewarded video; shared by every instance.
    static bool isReward() { return _isReward; }

  private:
    void InitBannerEvents();
    void InitInterstitialsEvents();
    void InitRewardedEvent();
    // A listener that does nothing once the adapter is gone (the SDK keeps its listeners).
    template <class F>
    auto Guard(F f) {
        return [alive = std::weak_ptr<bool>(_alive), f = std::move(f)](auto... args) {
            if (alive.lock())
                f(args...);
        };
    }
    // Writes the line on the raising thread, then runs the action on the main thread.
    void Handle(const std::string& logLine, std::function<void()> action);

    void OnInterstitialFinished();
    void OnRewardVideoClosed();
    void OnRewardVideoRewarded();
    engine::Routine WaitForLateReward();
    bool HasNetwork() const;
    sdk::ironsource::IronSourceAgent* Agent() const;

    static bool _isReward;
    sdk::MainThreadContext* _context = nullptr;
    bool _isInit = false;
    AdState _stateBanner = AdState::None;
    AdState _stateInterstitial = AdState::None;
    AdState _stateRewarded = AdState::None;
    bool _awaitingLateReward = false;
    // The running interstitial has been reported ended: its second ending event does nothing, even
    // after the preload that follows the first has moved the state on to Loading.
    bool _interstitialEnded = false;
    // Handlers hold this weakly: an event raised after the adapter is gone does nothing.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Services::Ads
