#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "sdk/ads/AdPanels.h"
#include "sdk/ads/EventThread.h"
#include "sdk/ads/IronSourceAgent.h"

// The desktop stand-in for the mediation SDK: a network that serves our own house ads and behaves like
// the real one. Loads take a while and then raise their loaded (or availability) event; the rewarded
// side announces availability by itself after start-up; an interstitial shows a full-screen panel
// whose close button appears after a countdown; a rewarded video plays for a while with a progress
// bar and may be closed early (no reward); a banner is a strip at the top or bottom. Every event is
// raised on the network's own thread, in the orders the real SDK uses: show-succeeded and closed both
// come when an interstitial closes (in either order, alternately), and a rewarded video's reward comes
// before its close or just after it (alternately).
namespace sdk::ironsource {

enum class SimulatedFill {
    Serve,   // loads succeed
    NoFill,  // every load fails with an error code
};

struct SimulatedNetworkSettings {
    SimulatedFill fill = SimulatedFill::Serve;
    float loadSeconds = 1.5f;          // an interstitial or banner load, a new rewarded video
    float rewardedStartupSeconds = 2;  // after init, the first rewarded video becomes available
    float closeCountdownSeconds = 3;   // an interstitial's close button appears after this
    float rewardedVideoSeconds = 15;   // a rewarded video plays this long
    float lateRewardSeconds = 0.25f;   // "closed then rewarded": the reward follows the close by this
};

class SimulatedIronSource : public engine::Component, public IronSourceAgent {
  public:
    SimulatedNetworkSettings settings;
    AdPanels* panels = nullptr;

    void setAdaptersDebug(bool enabled) override;
    void validateIntegration() override;
    void init(const std::string& appKey) override;

    void loadBanner(const IronSourceBannerSize& size, IronSourceBannerPosition position) override;
    void displayBanner() override;
    void hideBanner() override;

    bool isInterstitialReady() override { return _interstitialLoaded; }
    void loadInterstitial() override;
    void showInterstitial() override;

    bool isRewardedVideoAvailable() override { return _rewardedAvailable; }
    void showRewardedVideo() override;

    bool initialized() const { return _initialized; }
    // The dp size the network gives a banner size on this screen.
    engine::Vec2 BannerDp(const IronSourceBannerSize& size) const;

    void OnCreate() override;
    void OnUpdate() override;

  private:
    struct Timer {
        double at = -1;
        bool armed() const { return at >= 0; }
        bool Due(double now) {
            if (!armed() || now < at)
                return false;
            at = -1;
            return true;
        }
    };

    void Raise(std::function<void()> event);
    double Now() const;
    void CloseInterstitial();
    void CloseRewarded();
    void Clicked(AdPanelKind kind);
    void ShowLoadedBanner();

    EventThread _thread;
    bool _initialized = false;
    bool _interstitialLoaded = false;
    bool _rewardedAvailable = false;
    Timer _interstitialLoad;
    Timer _rewardedLoad;
    Timer _bannerLoad;
    Timer _lateReward;
    IronSourceBannerSize _bannerSize;
    IronSourceBannerPosition _bannerPosition = IronSourceBannerPosition::BOTTOM;
    bool _bannerLoaded = false;
    double _shownAt = 0;
    bool _rewardEarned = false;
    int _shows = 0;  // alternates the event orders
    engine::SubscriptionSet _subscriptions;
};

}  // namespace sdk::ironsource
