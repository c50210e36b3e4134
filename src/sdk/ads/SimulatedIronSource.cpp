/*
 * Plays the part of the ad network on the desktop: load calls set a due time, OnUpdate turns due
 * times into ads and events, and AdPanels draws them. Events go out through Raise, which hands
 * them to _thread, while the panels and flags are changed directly by the calling code. A show
 * call uses up the loaded ad and stamps _shownAt, from which OnUpdate works out the countdown or
 * the video's progress. Presses come back from the panels through the subscriptions made in
 * OnCreate. _shows counts closed panels of both kinds, and its parity decides the order of some
 * events.
 */
#include "sdk/ads/SimulatedIronSource.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiLayer.h"

namespace sdk::ironsource {
namespace {
const IronSourceError kNoFill{509, "Mediation No fill"};
const IronSourceError kNotLoaded{520, "No ads to show"};
const IronSourceError kBannerNoFill{606, "Banner - no fill"};
// The same placement goes out with the reward and with a click on the rewarded video.
const IronSourcePlacement kPlacement{"DefaultRewardedVideo", "coins", 1};
}  // namespace

double SimulatedIronSource::Now() const {
    return scene().time().realtimeSinceStartup();
}

void SimulatedIronSource::Raise(std::function<void()> event) {
    _thread.Raise(std::move(event));
}

void SimulatedIronSource::OnCreate() {
    // Without panels, loads still come due and raise their events, but every show call for a panel
    // fails.
    if (!panels)
        return;
    // The kind must be read before closing, since both close methods hide the panel and so reset
    // showing() to None.
    _subscriptions += panels->onClose.SubscribeScoped([this] {
        if (panels->showing() == AdPanelKind::Interstitial)
            CloseInterstitial();
        else if (panels->showing() == AdPanelKind::RewardedVideo)
            CloseRewarded();
    });
    _subscriptions += panels->onAdClick.SubscribeScoped([this](AdPanelKind kind) { Clicked(kind); });
    _subscriptions += panels->onBannerClick.SubscribeScoped([this] {
        // Both events travel in one callback, so they reach the listeners in this order with
        // nothing between.
        Raise([this] {
            events().onBannerAdClickedEvent.Raise();
            events().onBannerAdLeftApplicationEvent.Raise();
        });
    });
}

void SimulatedIronSource::setAdaptersDebug(bool enabled) {
    engine::Log::Info(std::string("[IronSource] adapters debug ") + (enabled ? "on" : "off"));
}

void SimulatedIronSource::validateIntegration() {
    engine::Log::Info("[IronSource] integration: desktop house-ad network, no adapters needed");
}

void SimulatedIronSource::init(const std::string& appKey) {
    // _initialized stays false, so loadInterstitial does nothing, loadBanner reports a failure and
    // no rewarded video is announced.
    if (appKey.empty()) {
        engine::Log::Error("[IronSource] init without an app key: nothing will load");
        return;
    }
    _initialized = true;
    // The first rewarded video is announced by the network itself.
    _rewardedLoad.at = Now() + settings.rewardedStartupSeconds;
}

// ---- Interstitial ---------------------------------------------------------------------------------

void SimulatedIronSource::loadInterstitial() {
    // A repeated call is ignored while an ad is ready or on its way, so it neither restarts the
    // wait nor raises a second event.
    if (!_initialized || _interstitialLoaded || _interstitialLoad.armed())
        return;
    _interstitialLoad.at = Now() + settings.loadSeconds;
}

void SimulatedIronSource::showInterstitial() {
    // One panel at a time: a show also fails while the other kind is up, and the loaded ad is then
    // kept.
    if (!_interstitialLoaded || !panels || panels->showing() != AdPanelKind::None) {
        Raise([this] { events().onInterstitialAdShowFailedEvent.Raise(kNotLoaded); });
        return;
    }
    // The ad is used up here, so the next show needs another loadInterstitial.
    _interstitialLoaded = false;
    _shownAt = Now();
    panels->ShowPanel(AdPanelKind::Interstitial);
    // Sets the text and hides the close button at once, without waiting for OnUpdate. Rounding up
    // turns 4.2 seconds into "Close in 5".
    panels->SetCountdown(static_cast<int>(std::ceil(settings.closeCountdownSeconds)));
    Raise([this] { events().onInterstitialAdOpenedEvent.Raise(); });
}

void SimulatedIronSource::CloseInterstitial() {
    panels->HidePanel();
    // Even counts raise "succeeded" before "closed", odd ones the reverse, so listeners meet both
    // orders and can't rely on either.
    const bool succeededFirst = (_shows++ % 2) == 0;
    Raise([this, succeededFirst] {
        if (succeededFirst) {
            events().onInterstitialAdShowSucceededEvent.Raise();
            events().onInterstitialAdClosedEvent.Raise();
        } else {
            events().onInterstitialAdClosedEvent.Raise();
            events().onInterstitialAdShowSucceededEvent.Raise();
        }
    });
}

// ---- Rewarded video -------------------------------------------------------------------------------

void SimulatedIronSource::showRewardedVideo() {
    if (!_rewardedAvailable || !panels || panels->showing() != AdPanelKind::None) {
        Raise([this] { events().onRewardedVideoAdShowFailedEvent.Raise(kNotLoaded); });
        return;
    }
    _rewardedAvailable = false;
    // Cleared for each show, because OnUpdate grants the reward only while this is false.
    _rewardEarned = false;
    _shownAt = Now();
    panels->ShowPanel(AdPanelKind::RewardedVideo);
    panels->SetProgress(0, static_cast<int>(std::ceil(settings.rewardedVideoSeconds)), false);
    Raise([this] {
        events().onRewardedVideoAdOpenedEvent.Raise();
        events().onRewardedVideoAdStartedEvent.Raise();
        events().onRewardedVideoAvailabilityChangedEvent.Raise(false);
    });
}

void SimulatedIronSource::CloseRewarded() {
    panels->HidePanel();
    // With "reward first" the reward was raised as the video ended; otherwise it follows the close.
    const bool rewardFirst = (_shows++ % 2) == 0;
    Raise([this] { events().onRewardedVideoAdClosedEvent.Raise(); });
    // A video closed before its end earns nothing, so no late reward is scheduled.
    if (_rewardEarned && !rewardFirst)
        _lateReward.at = Now() + settings.lateRewardSeconds;
    // There is no load call for rewarded videos, so the close itself schedules the next
    // announcement.
    if (settings.fill == SimulatedFill::Serve)
        _rewardedLoad.at = Now() + settings.loadSeconds;
}

// ---- Banner ---------------------------------------------------------------------------------------

engine::Vec2 SimulatedIronSource::BannerDp(const IronSourceBannerSize& size) const {
    // A custom size is used as given; a width of 0 makes ShowBanner span the window. Names not
    // matched below get 320 x 50.
    if (size.isCustom())
        return {static_cast<float>(size.width), static_cast<float>(size.height)};
    if (size.description == "LARGE")
        return {320, 90};
    if (size.description == "RECTANGLE")
        return {300, 250};
    if (size.description == "SMART") {
        // The window's width, 50 dp high (90 on a screen at least 728 dp wide).
        const float widthDp =
            panels ? panels->parts.layer->windowSize().x / panels->parts.layer->scaleFactor() / 1.5f : 360;
        // Pixels divided by the scale are UI units, and 1.5 units are 1 dp. At a scale of 2, a
        // window 1080 pixels wide is 360 dp and gets a height of 50; one 2400 pixels wide is 800
        // dp and gets 90.
        return {0, widthDp >= 728 ? 90.0f : 50.0f};
    }
    return {320, 50};
}

void SimulatedIronSource::loadBanner(const IronSourceBannerSize& size, IronSourceBannerPosition position) {
    _bannerSize = size;
    _bannerPosition = position;
    // A new load replaces the old banner at once: it is hidden, and displayBanner does nothing
    // until the new one has loaded.
    _bannerLoaded = false;
    if (panels)
        panels->HideBanner();
    // Without init the failure is raised right away instead of after the load time.
    _bannerLoad.at = _initialized ? Now() + settings.loadSeconds : -1;
    if (!_initialized)
        Raise([this] { events().onBannerAdLoadFailedEvent.Raise({510, "SDK not initialised"}); });
}

void SimulatedIronSource::ShowLoadedBanner() {
    if (panels)
        panels->ShowBanner(_bannerPosition == IronSourceBannerPosition::TOP, BannerDp(_bannerSize));
}

void SimulatedIronSource::displayBanner() {
    // hideBanner leaves _bannerLoaded set, so a hidden banner can come back without another load.
    if (_bannerLoaded)
        ShowLoadedBanner();
}

void SimulatedIronSource::hideBanner() {
    if (panels)
        panels->HideBanner();
}

void SimulatedIronSource::Clicked(AdPanelKind kind) {
    if (kind == AdPanelKind::Interstitial)
        Raise([this] { events().onInterstitialAdClickedEvent.Raise(); });
    else if (kind == AdPanelKind::RewardedVideo)
        Raise([this] { events().onRewardedVideoAdClickedEvent.Raise(kPlacement); });
}

// ---- Time ---------------------------------------------------------------------------------------

void SimulatedIronSource::OnUpdate() {
    const double now = Now();
    const bool serve = settings.fill == SimulatedFill::Serve;
    // The timers are handled before the check for panels, so loading works without them.
    if (_interstitialLoad.Due(now)) {
        _interstitialLoaded = serve;
        if (serve)
            Raise([this] { events().onInterstitialAdReadyEvent.Raise(); });
        else
            Raise([this] { events().onInterstitialAdLoadFailedEvent.Raise(kNoFill); });
    }
    if (_rewardedLoad.Due(now)) {
        _rewardedAvailable = serve;
        Raise([this, serve] { events().onRewardedVideoAvailabilityChangedEvent.Raise(serve); });
    }
    if (_bannerLoad.Due(now)) {
        _bannerLoaded = serve;
        if (serve) {
            // A loaded banner appears by itself, already on screen when its listeners hear of it;
            // displayBanner is only needed after hideBanner.
            ShowLoadedBanner();
            Raise([this] { events().onBannerAdLoadedEvent.Raise(); });
        } else {
            Raise([this] { events().onBannerAdLoadFailedEvent.Raise(kBannerNoFill); });
        }
    }
    if (_lateReward.Due(now))
        Raise([this] { events().onRewardedVideoAdRewardedEvent.Raise(kPlacement); });

    if (!panels)
        return;
    const double shown = now - _shownAt;
    if (panels->showing() == AdPanelKind::Interstitial) {
        // With 5 seconds set and 3.4 gone, 1.6 rounds up to 2. The tiny subtraction absorbs
        // rounding errors: a remainder of 1e-10 gives 0 instead of holding the close button back
        // for another second's count.
        panels->SetCountdown(static_cast<int>(std::ceil(settings.closeCountdownSeconds - shown - 1e-9)));
    } else if (panels->showing() == AdPanelKind::RewardedVideo) {
        const double length = settings.rewardedVideoSeconds;
        // _rewardEarned makes this happen once per video, although the panel stays up past the end
        // until it is closed.
        if (!_rewardEarned && shown >= length) {
            _rewardEarned = true;
            // Reward first: it comes as the video ends; otherwise just after the close.
            const bool rewardFirst = (_shows % 2) == 0;
            Raise([this, rewardFirst] {
                events().onRewardedVideoAdEndedEvent.Raise();
                if (rewardFirst)
                    events().onRewardedVideoAdRewardedEvent.Raise(kPlacement);
            });
        }
        // At 2.5 of 10 seconds this gives a fraction of 0.25 and 8 seconds left. Past the end the
        // seconds stay at 0 and SetProgress clamps the fraction.
        panels->SetProgress(static_cast<float>(shown / length),
                            static_cast<int>(std::ceil(std::max(0.0, length - shown))), _rewardEarned);
    }
}

}  // namespace sdk::ironsource
