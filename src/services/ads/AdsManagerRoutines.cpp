// The manager's long operations: the initialisation of the networks, the two show routines and the
// banner load. Each polls every DELTA_DELAY ms of real time and resumes on the main thread.
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "services/ads/AdsManager.h"

namespace Services::Ads {

namespace {
// The poll interval in seconds: 100 / 1000.0f = 0.1. The float divisor matters, since an integer
// division would give 0.
constexpr float kStep = AdsManager::DELTA_DELAY / 1000.0f;
}  // namespace

// The preload wishes are stored before the checks, so a call that is then refused still changes
// them. A second Init while the networks initialise therefore decides what InitRoutine preloads,
// because the routine reads both fields after its last network.
void AdsManager::Init(bool preloadInterstitial, bool preloadRewarded) {
    _preloadInterstitial = preloadInterstitial;
    _preloadRewarded = preloadRewarded;
    if (!IsConnectedToInternet()) {
        LogError("No Internet Connection");
        return;
    }
    if (_initialized) {
        LogWarning("Already Initialized!");
        return;
    }
    // The optional is empty until the first Init gets this far, and empty counts as not
    // initialising.
    if (_initializing.value_or(false)) {
        LogWarning("Already Initializing...");
        return;
    }
    // Set before the routine starts, so that another Init during its waits is turned away above.
    _initializing = true;
    StartRoutine(InitRoutine());
}

// Runs the networks strictly in turn: the next one starts after the current one reports itself
// initialised, so an adapter must come to report that for the chain to go on.
engine::Routine AdsManager::InitRoutine() {
    // The list is copied: an adapter is never added or removed while the networks initialise.
    const std::vector<AdProviderBase*> networks = providers();
    for (AdProviderBase* network : networks) {
        network->Initialize();
        // One step passes even for a network that is ready at once, so three such networks take
        // about 0.3 s.
        co_await engine::WaitRealSeconds{kStep};
        while (!network->IsInialized())
            co_await engine::WaitRealSeconds{kStep};
    }
    _initializing = false;
    _initialized = true;
    if (_preloadInterstitial && !IsReady(AdType::Interstitial))
        PreLoadNextInterstitial();
    if (_preloadRewarded && !IsReady(AdType::RewardedVideo))
        PreLoadNextRewardedVideo();
}

// Serves one interstitial request: loads when nothing is ready, waits while the state is Loading,
// then shows. _video may be exchanged for another network on the way, so the code after the loop
// must not assume it is still the one passed in.
engine::Routine AdsManager::ShowInterstitialRoutine(IInterstitialVideo* _video) {
    if (!_video) {
        LogError("No Ads Providers with Interstitial Video!");
        _currentProvider = Provider::None;
        InvokeOnInterstitial(AdState::NoAds);
        co_return;
    }
    if (!_video->IsReadyInterstitial()) {
        RequestInterstitial(_video);
        int elapsed = 0;
        // The loop ends on whatever state replaces Loading, a failure included, which is why
        // readiness is tested again before the show.
        while (_video->GetStateInterstitial() == AdState::Loading) {
            co_await engine::WaitRealSeconds{kStep};
            // Counts steps, not measured time: the 60th step reaches 6000 and starts the search
            // for another network. Slow frames make the wait longer than 6 s.
            elapsed += DELTA_DELAY;
            if (elapsed < WAIT_TIMEOUT)
                continue;
            // Past the timeout: every further step looks for another network that is ready.
            LogWarning(_video->This()->Name() + " (RequestInterstitial) - Timeout...");
            for (IInterstitialVideo* other : listInterstitials().List()) {
                if (!other->IsReadyInterstitial())
                    continue;
                Log(other->This()->Name() + " (RequestInterstitial) - " +
                    ToString(_video->GetStateInterstitial()));
                // From here the loop condition asks the new network, so the wait ends as soon as
                // that one is not Loading.
                _video = other;
                break;
            }
        }
    }
    LogWarning(_video->This()->Name() + " (ShowInterstitial) - Try to Show...");
    // Set before the show call, because an adapter can report Showing to the manager from inside
    // it.
    _currentProvider = _video->This()->provider();
    if (_video->IsReadyInterstitial())
        _video->ShowInterstitial();
    else
        InvokeOnInterstitial(AdState::NoAds);
}

// Follows the same course as the interstitial routine, but a missing network starts a preload
// instead of reporting NoAds.
engine::Routine AdsManager::ShowRewardedRoutine(IRewardedVideo* _video) {
    if (!_video) {
        // The request stays pending until a network reports an ending state for it.
        Log("No Previous Ads Providers with Rewarded Video!");
        _currentProvider = Provider::None;
        PreLoadNextRewardedVideo();
        co_return;
    }
    if (!_video->IsReadyRewardedVideo()) {
        RequestRewarded(_video);
        int elapsed = 0;
        while (_video->GetStateRewarded() == AdState::Loading) {
            co_await engine::WaitRealSeconds{kStep};
            elapsed += DELTA_DELAY;
            if (elapsed < WAIT_TIMEOUT)
                continue;
            for (IRewardedVideo* other : listRewardedVideos().List()) {
                if (other->IsReadyRewardedVideo()) {
                    _video = other;
                    break;
                }
            }
        }
    }
    Log(_video->This()->Name() + "(Rewarded) - Showing...");
    _currentProvider = _video->This()->provider();
    if (_video->IsReadyRewardedVideo())
        _video->ShowRewardedVideo();
    else
        InvokeOnRewardedVideo(AdState::NoAds);
}

engine::Routine AdsManager::BannerRoutine(BannerPositon position, BannerSize size, int width, int height,
                                          std::function<void(bool)> OnShow) {
    // The draw writes its result into the member _banner, which later banner calls work on.
    if (!listBanners().GetRandom(_banner)) {
        LogWarning("Can find provider with Banned ad!");
        co_return;
    }
    _banner->InitBanner(position, size, width, height);
    const double started = Now();
    // _banner is tested at every step because it is a member and can change while the routine is
    // suspended. Here the limit is measured with the clock, not by counting steps.
    while (_banner && _banner->GetStateBanner() == AdState::Loading) {
        if (Now() - started >= REQUEST_TIMEOUT) {
            // A network that never finishes a banner load would keep the caller waiting for ever.
            engine::Log::Warning("[AdsManager] Banner load had no answer for " +
                                 std::to_string(static_cast<int>(REQUEST_TIMEOUT)) + " s: given up");
            break;
        }
        co_await engine::WaitRealSeconds{kStep};
    }
    // Only Showing counts as success, so a failed load and one given up while still Loading both
    // answer false.
    if (OnShow)
        OnShow(_banner && _banner->GetStateBanner() == AdState::Showing);
}

}  // namespace Services::Ads
