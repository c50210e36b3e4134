#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class ProgressManager;
class SocialLogin;
namespace Services::Ads {
class AdsManager;
}

// The game's rule for when an interstitial is shown: when a new game starts from the start screen
// (the start screen asks), after a won game has finished its win sequence, and when the application
// comes back from the background. One timer keeps at least 45 s of real time between two
// interstitials; while a sign-in or a purchase runs, going to the background and back does not count.
//
// While its own request is still unanswered (an ad on screen for more than 45 s, say) a further
// request is answered false at once instead of going to the manager, whose second request would
// replace the first one's callbacks: the first caller (the start screen waiting to deal) would never
// hear back.
class GameAds : public engine::Component {
  public:
    // The coin store's purchase events (the coin store's component is wired in by the scene once it
    // exists).
    struct PurchaseEvents {
        engine::Event<>* OnPurchaseStart = nullptr;
        engine::Event<>* OnPurchaseComplete = nullptr;
    };

    static constexpr double adDelay = 45;  // s between interstitials, compared exactly

    // Scene inputs.
    bool areAdsEnabled = true;
    bool debugEnabled = false;
    std::vector<SocialLogin*> socials;  // sign-in flows suspend the foreground rule
    ProgressManager* progress = nullptr;
    Services::Ads::AdsManager* adsManager = nullptr;
    PurchaseEvents purchaseController;

    // Shows an interstitial when the timer allows. onComplete (when given) is called exactly once:
    // false when nothing is shown (timer or failure), else the manager's answer.
    void ShowInterstitial(std::function<void(bool)> onComplete);
    void DisablePauseAds();
    void EnablePauseAds();

    bool wasPaused() const { return _wasPaused; }
    bool blockPauseAds() const { return _blockPauseAds; }
    // Real time of the last interstitial attempt or answer; 0 means never.
    double lastAd() const { return _lastAd; }

    void OnStart() override;
    void OnPause(bool pauseStatus) override;

  private:
    void Diagnostic(const std::string& line) const;
    double Now() const;

    bool _wasPaused = false;
    bool _blockPauseAds = false;
    double _lastAd = 0;
    bool _requestPending = false;
    engine::SubscriptionSet _subscriptions;
};
