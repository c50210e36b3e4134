#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The surface of the IronSource mediation SDK that the game uses: one agent object, its load and show
// calls, and its events. The SDK raises its events on threads of its own; listeners must hand their
// effects to the main thread themselves.
namespace sdk::ironsource {

struct IronSourceError {
    int code = 0;
    std::string description;
    std::string ToString() const { return "code: " + std::to_string(code) + ", description: " + description; }
};

struct IronSourcePlacement {
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
    std::string ToString() const {
        return "{'placementName': " + placementName + ", 'rewardName': " + rewardName +
               ", 'rewardAmount': " + std::to_string(rewardAmount) + "}";
    }
};

// A banner size: one of the standard ones by description, or a custom width x height (in dp).
struct IronSourceBannerSize {
    std::string description;
    int width = 0;
    int height = 0;

    static IronSourceBannerSize Standard(std::string name) { return {std::move(name), 0, 0}; }
    static IronSourceBannerSize Custom(int width, int height) { return {"CUSTOM", width, height}; }
    bool isCustom() const { return description == "CUSTOM"; }
    bool operator==(const IronSourceBannerSize&) const = default;
};

enum class IronSourceBannerPosition { TOP, BOTTOM };

// A listener list that may be raised from any thread. Listeners are added before the SDK starts.
template <class... Args>
class SdkEvent {
  public:
    using Listener = std::function<void(Args...)>;
    void Add(Listener listener) {
        std::lock_guard lock(_mutex);
        _listeners.push_back(std::move(listener));
    }
    void Raise(Args... args) const {
        std::vector<Listener> copy;
        {
            std::lock_guard lock(_mutex);
            copy = _listeners;
        }
        for (const Listener& l : copy)
            l(args...);
    }
    std::size_t Count() const {
        std::lock_guard lock(_mutex);
        return _listeners.size();
    }

  private:
    mutable std::mutex _mutex;
    std::vector<Listener> _listeners;
};

struct IronSourceEvents {
    // Banner.
    SdkEvent<> onBannerAdLoadedEvent;
    SdkEvent<IronSourceError> onBannerAdLoadFailedEvent;
    SdkEvent<> onBannerAdClickedEvent;
    SdkEvent<> onBannerAdScreenPresentedEvent;
    SdkEvent<> onBannerAdScreenDismissedEvent;
    SdkEvent<> onBannerAdLeftApplicationEvent;
    // Interstitial.
    SdkEvent<> onInterstitialAdReadyEvent;
    SdkEvent<IronSourceError> onInterstitialAdLoadFailedEvent;
    SdkEvent<> onInterstitialAdShowSucceededEvent;
    SdkEvent<> onInterstitialAdClickedEvent;
    SdkEvent<> onInterstitialAdOpenedEvent;
    SdkEvent<> onInterstitialAdClosedEvent;
    SdkEvent<IronSourceError> onInterstitialAdShowFailedEvent;
    // Rewarded video (no load call: availability is announced).
    SdkEvent<> onRewardedVideoAdOpenedEvent;
    SdkEvent<> onRewardedVideoAdClosedEvent;
    SdkEvent<> onRewardedVideoAdStartedEvent;
    SdkEvent<bool> onRewardedVideoAvailabilityChangedEvent;
    SdkEvent<> onRewardedVideoAdEndedEvent;
    SdkEvent<IronSourcePlacement> onRewardedVideoAdRewardedEvent;
    SdkEvent<IronSourceError> onRewardedVideoAdShowFailedEvent;
    SdkEvent<IronSourcePlacement> onRewardedVideoAdClickedEvent;
};

// The agent. Calls come from the main thread.
class IronSourceAgent {
  public:
    virtual ~IronSourceAgent() = default;

    IronSourceEvents& events() { return _events; }

    virtual void setAdaptersDebug(bool enabled) = 0;
    virtual void validateIntegration() = 0;
    virtual void init(const std::string& appKey) = 0;

    virtual void loadBanner(const IronSourceBannerSize& size, IronSourceBannerPosition position) = 0;
    virtual void displayBanner() = 0;
    virtual void hideBanner() = 0;

    virtual bool isInterstitialReady() = 0;
    virtual void loadInterstitial() = 0;
    virtual void showInterstitial() = 0;

    virtual bool isRewardedVideoAvailable() = 0;
    virtual void showRewardedVideo() = 0;

  private:
    IronSourceEvents _events;
};

}  // namespace sdk::ironsource
