/*
 * Connectivity, asked of the manager, decides the outcome of requests here; no ad is loaded or
 * played. A request writes its outcome into the state field of that ad kind, and later state or
 * readiness queries may rewrite the field once the network has changed. The show methods for
 * interstitials and rewarded videos then call back into the manager before they return, so they
 * need a non-null manager. AdMob and Facebook pass the field by reference to shared helpers, which
 * gives both ad kinds one path.
 */
#include "services/ads/providers/SimpleProviders.h"

#include <string>

#include "engine/core/Log.h"
#include "services/ads/AdsManager.h"

namespace Services::Ads {

namespace {
// A null manager counts as offline, so requests and queries work without one.
bool HasNetwork(const AdsManager* manager) {
    return manager && manager->IsConnectedToInternet();
}
void LogInit(const AdProviderBase& p) {
    AdsManager::Log(p.Name() + " Init = True");
}
}  // namespace

// ---- EngineAds ------------------------------------------------------------------------------------

void EngineAdsProvider::Initialize() {
    LogInit(*this);
}

void EngineAdsProvider::RequestInterstitial() {
    _stateInterstitial = HasNetwork(manager) ? AdState::Loading : AdState::NoAds;
}

void EngineAdsProvider::ShowInterstitial() {
    // Set before the report, so a listener that reads the state sees Showing; it stays so until
    // the next request.
    _stateInterstitial = AdState::Showing;
    manager->InvokeOnInterstitial(AdState::Finished);
}

AdState EngineAdsProvider::GetStateRewarded() {
    // Loading is what an offline request leaves behind. Once the network is back, the first poll
    // turns it into NoAds, and later polls keep that answer.
    if (_stateRewarded == AdState::Loading && HasNetwork(manager))
        _stateRewarded = AdState::NoAds;
    return _stateRewarded;
}

bool EngineAdsProvider::IsReadyRewardedVideo() {
    if (HasNetwork(manager))
        _stateRewarded = AdState::NoAds;
    return true;
}

void EngineAdsProvider::RequestRewardedVideo() {
    _stateRewarded = HasNetwork(manager) ? AdState::NoAds : AdState::Loading;
}

void EngineAdsProvider::ShowRewardedVideo() {
    _stateRewarded = AdState::Showing;
    manager->InvokeOnRewardedVideo(AdState::Finished);
}

// ---- AdMob ----------------------------------------------------------------------------------------

sdk::MainThreadContext* AdMobProvider::_context = nullptr;

void AdMobProvider::Initialize() {
    if (_isInit)
        return;
    _context = manager ? manager->mainThread : nullptr;
    // Resets both ad kinds, which is why Request initialises before it writes its own result.
    _stateInterstitial = _stateRewarded = AdState::Init;
    _isInit = true;
    LogInit(*this);
}

AdState AdMobProvider::StateOf(AdState& state) {
    if (state == AdState::Loading && !HasNetwork(manager))
        state = AdState::NoConnection;
    return state;
}

bool AdMobProvider::Ready(AdState& state) {
    // NoConnection stays in the field after the network returns, until the next request made
    // online.
    if (!HasNetwork(manager))
        state = AdState::NoConnection;
    return true;
}

void AdMobProvider::Request(AdState& state) {
    if (!HasNetwork(manager)) {
        state = AdState::NoConnection;
        return;
    }
    // Must precede the Ready below, or the reset to Init would overwrite it.
    if (!_isInit)
        Initialize();
    state = AdState::Ready;
}

void AdMobProvider::ShowInterstitial() {
    manager->InvokeOnInterstitial(AdState::Finished);
}

void AdMobProvider::ShowRewardedVideo() {
    manager->InvokeOnRewardedVideo(AdState::Finished);
}

// ---- AdColony -------------------------------------------------------------------------------------

void AdColonyProvider::Initialize() {
    if (_configured)
        return;
    engine::Log::Warning(" Initializing AdColony");  // always, not gated by the manager's switch
    EnableAllCallbacks();
    _configured = true;
}

// ---- Facebook Audience Network --------------------------------------------------------------------

void FacebookAdNetworkProvider::Initialize() {
    if (_isInit)
        return;
    _isInit = true;
    LogInit(*this);
}

bool FacebookAdNetworkProvider::Ready(AdState& state) {
    if (!_isInit)
        Initialize();
    if (!HasNetwork(manager))
        state = AdState::NoConnection;
    return true;
}

void FacebookAdNetworkProvider::Request(AdState& state) {
    if (!_isInit)
        Initialize();
    state = HasNetwork(manager) ? AdState::Ready : AdState::NoConnection;
}

void FacebookAdNetworkProvider::ShowInterstitial() {
    // Written before the report, so a request made from inside the callback is not overwritten on
    // return.
    _stateInterstitial = AdState::Finished;
    manager->InvokeOnInterstitial(AdState::Finished);
}

void FacebookAdNetworkProvider::ShowRewardedVideo() {
    _stateRewarded = AdState::Finished;
    manager->InvokeOnRewardedVideo(AdState::Finished);
}

void FacebookAdNetworkProvider::ShowBanner() {
    // A banner that was hidden stays hidden without a log line; only a new InitBanner moves it on.
    if (_stateBanner == AdState::Finished)
        return;
    if (_stateBanner == AdState::Ready) {
        _stateBanner = AdState::Showing;
        return;
    }
    AdsManager::Log(std::string("FacebookAD can't show Banner! State = ") + ToString(_stateBanner));
}

void FacebookAdNetworkProvider::HideBanner() {
    if (_stateBanner == AdState::Showing) {
        _stateBanner = AdState::Finished;
        return;
    }
    AdsManager::Log(std::string("FacebookAD can't Hide Banner! State = ") + ToString(_stateBanner));
}

}  // namespace Services::Ads
