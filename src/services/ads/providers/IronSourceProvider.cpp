/*
 * Translates between the manager's ad interfaces and the IronSource SDK. Each ad type has a state:
 * requests and shows set Loading or Showing, and SDK events, passed through Handle to the main
 * thread, set what follows. Interstitial and rewarded outcomes are also reported to the manager,
 * while banner states wait to be polled. Event handlers are attached before the SDK starts. An
 * interstitial's end can be signalled twice and a reward can come after the close, so flags reduce
 * each to one report.
 */
#include "services/ads/providers/IronSourceProvider.h"

#include <string>
#include <utility>

#include "sdk/MainThreadContext.h"
#include "services/ads/AdsManager.h"

namespace Services::Ads {

using sdk::ironsource::IronSourceBannerPosition;
using sdk::ironsource::IronSourceBannerSize;
using sdk::ironsource::IronSourceError;
using sdk::ironsource::IronSourcePlacement;

// Tells whether the reward for the current show has arrived. It is static, so every instance of
// the adapter shares it.
bool IronSourceProvider::_isReward = false;

IronSourceProvider::IronSourceProvider(AdsManager* manager, AdProviderID& ids, float probability)
    : AdProviderBase(manager, ids, probability) {}

IronSourceProvider::~IronSourceProvider() = default;

// Looked up at each use instead of being stored, so an agent given to the manager later is picked
// up. Null without a manager or an SDK, which callers have to allow for.
sdk::ironsource::IronSourceAgent* IronSourceProvider::Agent() const {
    return manager ? manager->ironSource : nullptr;
}

bool IronSourceProvider::HasNetwork() const {
    // No manager counts as no connection.
    return manager && manager->IsConnectedToInternet();
}

void IronSourceProvider::Initialize() {
    // A second run would attach every event handler again and handle each event twice.
    if (IsInialized())
        return;
    // Taken before the events are attached, since Handle posts through it. A later change of the
    // manager's context is not noticed.
    _context = manager ? manager->mainThread : nullptr;
    _stateBanner = _stateInterstitial = _stateRewarded = AdState::Init;
    // Attached before init, so that events raised while the SDK starts find their handlers.
    InitBannerEvents();
    InitInterstitialsEvents();
    InitRewardedEvent();
    if (auto* agent = Agent()) {
        if (AdsManager::IsDebug) {
            agent->setAdaptersDebug(true);
            agent->validateIntegration();
        }
        agent->init(ids.AppID);
    } else {
        AdsManager::LogError(Name() + " has no SDK to initialise");
    }
    // Set without waiting for an answer from the SDK, and also when there is no SDK at all.
    _isInit = true;
    AdsManager::Log(Name() + " Init = True");
}

// Logs at once on the thread that raised the event and leaves the state change to the main thread.
// An empty action means the event is logged and nothing more.
void IronSourceProvider::Handle(const std::string& logLine, std::function<void()> action) {
    AdsManager::Log(logLine);
    if (!action)
        return;
    // The posted action can run after the adapter has been destroyed. The weak pointer then fails
    // to lock and the action, which uses the adapter's members, is dropped.
    std::function<void()> guarded = [alive = std::weak_ptr<bool>(_alive), action = std::move(action)] {
        if (alive.lock())
            action();
    };
    if (_context)
        _context->Post(std::move(guarded));
    else
        guarded();  // no scheduler was given (a set-up without a frame loop): runs where raised
}

// ---- Events ---------------------------------------------------------------------------------------

void IronSourceProvider::InitBannerEvents() {
    auto* agent = Agent();
    if (!agent)
        return;
    auto& e = agent->events();
    // A loaded banner counts as on screen straight away, which is the state BannerRoutine answers
    // true for.
    e.onBannerAdLoadedEvent.Add(
        Guard([this] { Handle("IronSrc OnBanner Loaded", [this] { _stateBanner = AdState::Showing; }); }));
    // Leaving Loading ends BannerRoutine's wait, and its caller is told false.
    e.onBannerAdLoadFailedEvent.Add(Guard([this](IronSourceError error) {
        Handle("IronSrc OnBanner Failed: " + error.ToString(), [this] { _stateBanner = AdState::Failed; });
    }));
    e.onBannerAdClickedEvent.Add(Guard([this] {
        Handle("IronSrc OnBanner Clicked",
               [this] { manager->OnClickAd.Invoke(AdType::Banner, Provider::IronSource); });
    }));
    e.onBannerAdScreenPresentedEvent.Add(Guard([this] { Handle("IronSrc OnBanner Screen Presented", {}); }));
    e.onBannerAdScreenDismissedEvent.Add(Guard([this] { Handle("IronSrc OnBanner Screen Dismissed", {}); }));
    e.onBannerAdLeftApplicationEvent.Add(Guard([this] { Handle("IronSrc OnBanner Left Application", {}); }));
}

void IronSourceProvider::InitInterstitialsEvents() {
    auto* agent = Agent();
    if (!agent)
        return;
    auto& e = agent->events();
    e.onInterstitialAdReadyEvent.Add(Guard([this] {
        Handle("IronSrc OnInterstitial Ready ", [this] {
            _stateInterstitial = AdState::Ready;
            manager->InvokeOnInterstitial(AdState::Ready);
        });
    }));
    // The new state also ends the wait in ShowInterstitialRoutine, which loops only while it reads
    // Loading.
    e.onInterstitialAdLoadFailedEvent.Add(Guard([this](IronSourceError error) {
        Handle("IronSrc OnInterstitial LoadFailed - code: " + std::to_string(error.code) +
                   " message: " + error.description,
               [this] {
                   _stateInterstitial = AdState::NoAds;
                   manager->InvokeOnInterstitial(AdState::NoAds);
               });
    }));
    // Treated as an end of the ad, the same as the closed event below; OnInterstitialFinished
    // keeps the second one from being reported.
    e.onInterstitialAdShowSucceededEvent.Add(Guard(
        [this] { Handle("IronSrc OnInterstitial ShowSucceeded ", [this] { OnInterstitialFinished(); }); }));
    e.onInterstitialAdClickedEvent.Add(Guard([this] {
        Handle("IronSrc OnInterstitial Clicked ",
               [this] { manager->OnClickAd.Invoke(AdType::Interstitial, Provider::IronSource); });
    }));
    e.onInterstitialAdOpenedEvent.Add(Guard([this] { Handle("IronSrc OnInterstitial Opened ", {}); }));
    e.onInterstitialAdClosedEvent.Add(
        Guard([this] { Handle("IronSrc OnInterstitial Closed ", [this] { OnInterstitialFinished(); }); }));
    e.onInterstitialAdShowFailedEvent.Add(Guard([this](IronSourceError) {
        Handle("IronSrc OnInterstitial ShowFailed ", [this] {
            _stateInterstitial = AdState::NoAds;
            manager->InvokeOnInterstitial(AdState::NoAds);
        });
    }));
}

void IronSourceProvider::InitRewardedEvent() {
    auto* agent = Agent();
    if (!agent)
        return;
    auto& e = agent->events();
    e.onRewardedVideoAdOpenedEvent.Add(Guard([this] { Handle("IronSrc OnRewardVideo Opened ", {}); }));
    e.onRewardedVideoAdClosedEvent.Add(
        Guard([this] { Handle("IronSrc OnRewardVideo Closed ", [this] { OnRewardVideoClosed(); }); }));
    e.onRewardedVideoAdStartedEvent.Add(Guard([this] { Handle("IronSrc OnRewardVideo Started ", {}); }));
    // Takes the place of a load result, as rewarded ads are never requested from the SDK here.
    e.onRewardedVideoAvailabilityChangedEvent.Add(Guard([this](bool available) {
        Handle(std::string("IronSrc OnRewardVideo AvailabilityChanged ") + (available ? "True" : "False"),
               [this, available] {
                   _stateRewarded = available ? AdState::Ready : AdState::NoAds;
                   // Lost availability is stored but not reported. A waiting show routine still
                   // notices it, because the state is no longer Loading.
                   if (available)
                       manager->InvokeOnRewardedVideo(AdState::Ready);
               });
    }));
    e.onRewardedVideoAdEndedEvent.Add(Guard([this] { Handle("IronSrc OnRewardVideo Ended ", {}); }));
    e.onRewardedVideoAdRewardedEvent.Add(Guard([this](IronSourcePlacement placement) {
        Handle("IronSrc OnRewardVideo Rewarded " + placement.ToString(), [this] { OnRewardVideoRewarded(); });
    }));
    e.onRewardedVideoAdShowFailedEvent.Add(Guard([this](IronSourceError error) {
        Handle("IronSrc OnRewardVideo FailedToLoad - code: " + std::to_string(error.code) +
                   " message: " + error.description,
               [this] {
                   _stateRewarded = AdState::NoAds;
                   manager->InvokeOnRewardedVideo(AdState::NoAds);
               });
    }));
}

// Show-succeeded and closed both end an interstitial: whichever comes first reports it.
void IronSourceProvider::OnInterstitialFinished() {
    // Two tests are needed. The report below can start the next preload, which turns the state
    // from Finished to Loading; a closed event arriving then is still recognised by
    // _interstitialEnded, which stays set until the next show.
    if (_stateInterstitial == AdState::Finished || _interstitialEnded)
        return;
    // Set before the report, because the manager may request the next ad from inside it.
    _interstitialEnded = true;
    _stateInterstitial = AdState::Finished;
    manager->InvokeOnInterstitial(AdState::Finished);
}

// With the reward already in, the close ends the ad as Finished. Without it the verdict is put
// off: OnRewardVideoRewarded turns it into Finished, or WaitForLateReward into Skipped.
void IronSourceProvider::OnRewardVideoClosed() {
    if (!_isReward) {
        // The rewarded event may still follow the close.
        _awaitingLateReward = true;
        manager->StartRoutine(WaitForLateReward());
        return;
    }
    _stateRewarded = AdState::Finished;
    manager->InvokeOnRewardedVideo(AdState::Finished);
    _isReward = false;
}

void IronSourceProvider::OnRewardVideoRewarded() {
    _isReward = true;
    // Before the close the reward is just remembered and the close reports it. After the close it
    // is reported here, and clearing the flag makes the waiting routine end in silence.
    if (_awaitingLateReward) {
        _awaitingLateReward = false;
        _stateRewarded = AdState::Finished;
        manager->InvokeOnRewardedVideo(AdState::Finished);
        _isReward = false;
    }
}

engine::Routine IronSourceProvider::WaitForLateReward() {
    // Kept in the routine's own frame, because the adapter may be gone when the wait is over.
    std::weak_ptr<bool> alive = _alive;
    co_await engine::WaitRealSeconds{LATE_REWARD_GRACE};
    // The order counts: _awaitingLateReward is a member and may be read only once the adapter is
    // known to exist. A cleared flag means the reward came or a new show began.
    if (!alive.lock() || !_awaitingLateReward)
        co_return;
    _awaitingLateReward = false;
    _stateRewarded = AdState::Skipped;
    manager->InvokeOnRewardedVideo(AdState::Skipped);
    _isReward = false;
}

// ---- Interstitial ---------------------------------------------------------------------------------

bool IronSourceProvider::IsReadyInterstitial() {
    // Asking for readiness is enough to start the SDK, so no separate Initialize call has to come
    // first.
    if (!IsInialized())
        Initialize();
    // Does not return here: the agent's answer decides, so an ad it already holds is still ready
    // offline and the state goes back to Ready below.
    if (!HasNetwork())
        _stateInterstitial = AdState::NoConnection;
    auto* agent = Agent();
    if (!agent || !agent->isInterstitialReady())
        return false;
    // The SDK may have the next ad ready while one is on screen, and that must not wipe out
    // Showing.
    if (_stateInterstitial != AdState::Showing)
        _stateInterstitial = AdState::Ready;
    return true;
}

AdState IronSourceProvider::GetStateInterstitial() {
    // Polling moves the state on even if no ready event arrives: Loading becomes Ready once the
    // agent has an ad, or NoConnection when the network is lost.
    if (_stateInterstitial == AdState::Loading)
        IsReadyInterstitial();
    return _stateInterstitial;
}

void IronSourceProvider::RequestInterstitial() {
    if (!IsInialized())
        Initialize();
    if (!HasNetwork()) {
        _stateInterstitial = AdState::NoConnection;
        return;
    }
    // Set before the load call, since without a main-thread context an event raised inside that
    // call changes the state at once and would be overwritten.
    _stateInterstitial = AdState::Loading;
    if (auto* agent = Agent())
        agent->loadInterstitial();
}

void IronSourceProvider::ShowInterstitial() {
    // Asked again because the ad may have gone since the caller last looked; the request is then
    // ended with NoAds.
    if (!IsReadyInterstitial()) {
        _stateInterstitial = AdState::NoAds;
        manager->InvokeOnInterstitial(AdState::NoAds);
        return;
    }
    _stateInterstitial = AdState::Showing;
    // Opens the way for one end report for this show.
    _interstitialEnded = false;
    // The agent needs no null test, since IsReadyInterstitial returns true only when there is one.
    Agent()->showInterstitial();
    manager->InvokeOnInterstitial(AdState::Showing);
}

// ---- Rewarded -------------------------------------------------------------------------------------

bool IronSourceProvider::IsReadyRewardedVideo() {
    if (!IsInialized())
        Initialize();
    if (!HasNetwork())
        _stateRewarded = AdState::NoConnection;
    auto* agent = Agent();
    if (!agent || !agent->isRewardedVideoAvailable())
        return false;
    if (_stateRewarded != AdState::Showing)
        _stateRewarded = AdState::Ready;
    return true;
}

AdState IronSourceProvider::GetStateRewarded() {
    // As with interstitials, asking while Loading checks the agent, so the wait does not depend on
    // the availability event alone.
    if (_stateRewarded == AdState::Loading)
        IsReadyRewardedVideo();
    return _stateRewarded;
}

void IronSourceProvider::RequestRewardedVideo() {
    // Tested before initialising, so an offline request does not start the SDK.
    if (!HasNetwork()) {
        _stateRewarded = AdState::NoConnection;
        return;
    }
    if (!IsInialized())
        Initialize();
    // No load call: the SDK announces availability by itself.
    _stateRewarded = AdState::Loading;
}

void IronSourceProvider::ShowRewardedVideo() {
    if (!IsReadyRewardedVideo()) {
        _stateRewarded = AdState::NoAds;
        manager->InvokeOnRewardedVideo(AdState::NoAds);
        return;
    }
    // Both flags are cleared so that a reward or a pending close from an earlier show is not
    // credited to this one.
    _isReward = false;
    _awaitingLateReward = false;
    _stateRewarded = AdState::Showing;
    Agent()->showRewardedVideo();
    manager->InvokeOnRewardedVideo(AdState::Showing);
}

// ---- Banner ---------------------------------------------------------------------------------------

std::optional<IronSourceBannerSize> IronSourceProvider::GetBannerSize(BannerSize size, int width,
                                                                      int height) {
    switch (size) {
        case BannerSize::SMART:
            return IronSourceBannerSize::Standard("SMART");
        case BannerSize::BANNER:
            return IronSourceBannerSize::Standard("BANNER");
        case BannerSize::LARGE:
            return IronSourceBannerSize::Standard("LARGE");
        case BannerSize::RECTANGLE:
            return IronSourceBannerSize::Standard("RECTANGLE");
        case BannerSize::CUSTOM:
            // Both sides must be positive: 320 by 50 is passed on as custom, while 320 by 0 falls
            // back to the standard banner.
            if (width > 0 && height > 0)
                return IronSourceBannerSize::Custom(width, height);
            return IronSourceBannerSize::Standard("BANNER");
    }
    // Reached for a value outside the listed sizes; InitBanner then loads nothing.
    return std::nullopt;
}

void IronSourceProvider::InitBanner(BannerPositon positon, BannerSize size, int width, int height) {
    // Set first, so that the load's events have the last word. If the method returns early the
    // state stays Loading and BannerRoutine gives up after its 30 s.
    _stateBanner = AdState::Loading;
    const auto networkSize = GetBannerSize(size, width, height);
    auto* agent = Agent();
    if (!agent || !networkSize)
        return;
    // Any position other than BOTTOM is placed at the top.
    agent->loadBanner(*networkSize, positon == BannerPositon::BOTTOM ? IronSourceBannerPosition::BOTTOM
                                                                     : IronSourceBannerPosition::TOP);
}

void IronSourceProvider::ShowBanner() {
    // Finished here means loaded and then hidden by HideBanner. A banner's first appearance does
    // not pass through this method, as the loaded event sets Showing itself.
    if (_stateBanner != AdState::Finished) {
        AdsManager::Log(std::string("IronSrc can't show Banner! State = ") + ToString(_stateBanner));
        return;
    }
    _stateBanner = AdState::Showing;
    if (auto* agent = Agent())
        agent->displayBanner();
}

void IronSourceProvider::HideBanner() {
    // A hide during Loading is ignored, so a banner that finishes loading afterwards still becomes
    // Showing.
    if (_stateBanner != AdState::Showing) {
        AdsManager::Log(std::string("IronSrc can't Hide Banner! State = ") + ToString(_stateBanner));
        return;
    }
    _stateBanner = AdState::Finished;
    if (auto* agent = Agent())
        agent->hideBanner();
}

}  // namespace Services::Ads
