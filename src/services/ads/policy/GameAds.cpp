/*
 * Sends a won game, a return from the background and direct callers through one gate,
 * ShowInterstitial, which refuses or forwards to the ads manager. The gate rests on the time of
 * the last attempt or answer and on a flag for a request still open. Sign-in and purchase events
 * switch the background rule off and on again without touching the gate.
 */
#include "services/ads/policy/GameAds.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "player/social/SocialLogin.h"
#include "services/ads/AdsManager.h"
#include "table/ProgressManager.h"

using Services::Ads::AdType;

void GameAds::Diagnostic(const std::string& line) const {
    if (debugEnabled)
        engine::Log::Info(line);
}

double GameAds::Now() const {
    return scene().time().realtimeSinceStartup();
}

void GameAds::OnStart() {
    // Read once, here: switching ads on later adds no subscriptions.
    if (!areAdsEnabled)
        return;
    // Events may be null, as the purchase events are until the scene wires them, and are then
    // skipped.
    auto subscribe = [this](engine::Event<>* event, void (GameAds::*handler)()) {
        if (event)
            _subscriptions += event->SubscribeScoped([this, handler] { (this->*handler)(); });
    };
    for (SocialLogin* social : socials) {
        if (!social)
            continue;
        subscribe(&social->OnLoginStarted, &GameAds::DisablePauseAds);
        subscribe(&social->OnLoginComplete, &GameAds::EnablePauseAds);
        // A failed sign-in lifts the block just as a completed one does; otherwise the background
        // rule would stay off after it.
        subscribe(&social->OnLoginFail, &GameAds::EnablePauseAds);
    }
    if (progress) {
        _subscriptions += progress->OnGameWonCompleted.SubscribeScoped([this] {
            Diagnostic("AD: Showing intersticial");
            ShowInterstitial([](bool) {});
        });
    }
    subscribe(purchaseController.OnPurchaseStart, &GameAds::DisablePauseAds);
    subscribe(purchaseController.OnPurchaseComplete, &GameAds::EnablePauseAds);
}

void GameAds::DisablePauseAds() {
    // Forgets a pause noted before the block, so it cannot count as a return once the block is
    // lifted.
    _wasPaused = false;
    _blockPauseAds = true;
    Diagnostic("AD: DisablePauseAds");
}

void GameAds::EnablePauseAds() {
    _wasPaused = false;
    _blockPauseAds = false;
    Diagnostic("AD: EnablePauseAds");
}

void GameAds::ShowInterstitial(std::function<void(bool)> onComplete) {
    Diagnostic("AD: try show ad");
    const double now = Now();
    // A _lastAd of 0 means no attempt yet, so the first request passes. With the last at 100 s, a
    // request at 144.9 s is refused and one at 145 s goes through.
    if (_lastAd != 0 && now - _lastAd < adDelay) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", now);
        Diagnostic(std::string("AD: can't show ad (timer) ") + seconds);
        if (onComplete)
            onComplete(false);
        return;
    }
    if (_requestPending) {
        Diagnostic("AD: can't show ad (one is still running)");
        if (onComplete)
            onComplete(false);
        return;
    }
    Diagnostic("AD: Showing + timer reset (pre)");
    // Restarted before the outcome is known, so a failed attempt also uses up the interval.
    _lastAd = Now();
    // The caller's answer first, then the timer: the 45 s count from the later of request and answer.
    _requestPending = true;
    // Shared because the success and the failure callback both need the one completion, which
    // holds the caller's moved callback.
    auto completion =
        std::make_shared<std::function<void(bool)>>([this, onComplete = std::move(onComplete)](bool shown) {
            // Cleared before the caller hears back, so this flag does not refuse a request made
            // from inside onComplete, though the timer still can.
            _requestPending = false;
            if (onComplete)
                onComplete(shown);
            Diagnostic("AD: Timer reset (post)");
            // With a request at 100 s answered at 130 s, the next one is allowed from 175 s.
            _lastAd = Now();
        });
    auto failure = [this, completion](std::string reason) {
        Diagnostic("AD: failed: " + reason);
        (*completion)(false);
    };
    // Takes the same path as a failed ad, so the caller is answered false and the pending flag is
    // cleared.
    if (!adsManager) {
        failure("no ads manager");
        return;
    }
    adsManager->ShowAd(
        AdType::Interstitial, [completion](bool shown) { (*completion)(shown); }, failure);
}

void GameAds::OnPause(bool pauseStatus) {
    Diagnostic(std::string("AD: OnApplicationPause ") + (pauseStatus ? "True" : "False"));
    // While blocked, neither the pause nor the return is noted.
    if (_blockPauseAds)
        return;
    if (pauseStatus) {
        _wasPaused = true;
        return;
    }
    // A return with no pause noted since the last DisablePauseAds or EnablePauseAds shows nothing.
    if (_wasPaused) {
        Diagnostic("AD: app unpaused, try show ad");
        ShowInterstitial({});
    }
}
