/*
 * Runs ads over interchangeable network adapters: it owns them, picks one per kind of ad and turns
 * their reports into callbacks. Set-up fills _owned and _providers, from which the three lists are
 * derived on demand. Preloading chooses the current ad of a kind; ShowAd stores the caller's
 * callbacks in that kind's RequestSlot and starts a routine. Outcomes arrive at
 * InvokeOnInterstitial or InvokeOnRewardedVideo, where Report settles the slot, and OnUpdate ends
 * requests left unanswered. Set-up has to come before initialisation, since it is refused
 * afterwards.
 */
#include "services/ads/AdsManager.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Services::Ads {

// Gates the three log helpers below. Messages sent straight to engine::Log, such as the
// duplicate-entry error and the timeout warning, appear regardless.
bool AdsManager::IsDebug = false;

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

namespace {
std::string Prefixed(std::string_view message) {
    std::string line = "[AdsManager] ";
    line += message;
    return line;
}
}  // namespace

void AdsManager::Log(std::string_view message) {
    if (IsDebug)
        engine::Log::Info(Prefixed(message));
}
void AdsManager::LogWarning(std::string_view message) {
    if (IsDebug)
        engine::Log::Warning(Prefixed(message));
}
void AdsManager::LogError(std::string_view message) {
    if (IsDebug)
        engine::Log::Error(Prefixed(message));
}

// The clock for request timeouts: pendingSince is stamped from it and later compared with it, so
// both must use the same source.
double AdsManager::Now() const {
    return scene().time().realtimeSinceStartup();
}

void AdsManager::OnStart() {
    // Without settings or AutoStart nothing happens here, and the owner has to call set-up and
    // Init itself. Set-up goes first because it is refused once _initialized is true.
    if (settings && settings->AutoStart) {
        SetupProviders(settings);
        Init(settings->PreloadInterstitial, settings->PreloadRewardedVideo);
    }
}

// ---- Set-up ---------------------------------------------------------------------------------------

void AdsManager::SetupProviders(AdsSettings* _settings) {
    if (_initialized) {
        LogWarning("Can't setup new Providers! Already initialized...");
        return;
    }
    if (!_settings)
        return;
    // Collected in a local list first, so that both ways of setting up share the replacement and
    // duplicate rules of SetupCustomProviders. Entries that are invalid or yield no adapter are
    // skipped without a message.
    std::vector<std::unique_ptr<AdProviderBase>> built;
    for (ProviderData& data : _settings->providers) {
        if (!data.isValid())
            continue;
        if (auto adapter = data.GetNewProviderInstance(this))
            built.push_back(std::move(adapter));
    }
    SetupCustomProviders(std::move(built));
}

void AdsManager::SetupCustomProviders(std::vector<std::unique_ptr<AdProviderBase>> customProviders) {
    if (_initialized) {
        LogWarning("Can't setup new Providers! Already initialized...");
        return;
    }
    // _providers, the lists and the three current ads hold raw pointers into the objects of
    // _owned, so all are reset together; one left behind would dangle.
    _owned.clear();
    _providers.clear();
    _banner = nullptr;
    _interstitial = nullptr;
    _rewardedVideo = nullptr;
    _listBanners = {};
    _listInterstitials = {};
    _listRewardedVideos = {};
    for (auto& adapter : customProviders) {
        if (!adapter)
            continue;
        const Provider key = adapter->provider();
        // The first entry wins. Given AdMob, IronSource, AdMob, the third is rejected and
        // destroyed with customProviders, leaving two adapters in their given order.
        if (_owned.contains(key)) {
            // At most one entry per network: a second one is a configuration error.
            engine::Log::Error(std::string("[AdsManager] A second entry for ") + ToString(key) +
                               " is rejected: one entry per network");
            continue;
        }
        // The raw pointer is taken before the move below, which leaves adapter null.
        _providers.push_back(adapter.get());
        _owned.emplace(key, std::move(adapter));
    }
}

// Sets up from the settings on first use if nobody has done so. The result can still be empty, for
// example without settings, and then the next call tries again.
const std::vector<AdProviderBase*>& AdsManager::providers() {
    if (_providers.empty())
        SetupProviders(settings);
    return _providers;
}

// Looks only at adapters already set up and, unlike providers(), does not trigger set-up. Before
// that the answer is null, and SetProviderProbability has no effect.
AdProviderBase* AdsManager::FindProvider(Provider provider) const {
    auto it = _owned.find(provider);
    return it == _owned.end() ? nullptr : it->second.get();
}

// Without a reachability function the device counts as online.
bool AdsManager::IsConnectedToInternet() const {
    return !reachability || reachability();
}

// A regained connection starts initialisation if it has not happened yet; once initialised, the
// call only logs.
void AdsManager::OnInternerConnection(bool isConnected) {
    Log(std::string("OnInternerConnection : ") + (isConnected ? "True" : "False"));
    if (isConnected && !_initialized)
        Init(_preloadInterstitial, _preloadRewarded);
}

void AdsManager::SetProviderProbability(Provider provider, float probability) {
    if (AdProviderBase* p = FindProvider(provider))
        p->SetProbability(probability);
}

void AdsManager::UpdateProbabilities() {
    listInterstitials().UpdateProbability();
    listRewardedVideos().UpdateProbability();
}

// ---- Lists ----------------------------------------------------------------------------------------

namespace {
// Selects the adapters that also implement T, in their original order. The interfaces are siblings
// of AdProviderBase, so the cast has to be dynamic; it gives null for an adapter without that kind
// of ad.
template <class T>
std::vector<T*> Implementing(const std::vector<AdProviderBase*>& providers) {
    std::vector<T*> out;
    for (AdProviderBase* p : providers) {
        if (auto* ad = dynamic_cast<T*>(p))
            out.push_back(ad);
    }
    return out;
}
}  // namespace

void AdsManager::InitBanners() {
    _listBanners = Utilites::RandomList<IBannerAd*>(Implementing<IBannerAd>(providers()));
}
void AdsManager::InitInterstitials() {
    _listInterstitials =
        Utilites::RandomList<IInterstitialVideo*>(Implementing<IInterstitialVideo>(providers()));
}
void AdsManager::InitRewardedVideos() {
    _listRewardedVideos = Utilites::RandomList<IRewardedVideo*>(Implementing<IRewardedVideo>(providers()));
}

// An empty list is rebuilt on access, which is how the lists recover after set-up has reset them.
// If no adapter has banners, the list stays empty and each call scans again. The other two lists
// follow the same rule.
Utilites::RandomList<IBannerAd*>& AdsManager::listBanners() {
    if (_listBanners.Count() == 0)
        InitBanners();
    return _listBanners;
}
Utilites::RandomList<IInterstitialVideo*>& AdsManager::listInterstitials() {
    if (_listInterstitials.Count() == 0)
        InitInterstitials();
    return _listInterstitials;
}
Utilites::RandomList<IRewardedVideo*>& AdsManager::listRewardedVideos() {
    if (_listRewardedVideos.Count() == 0)
        InitRewardedVideos();
    return _listRewardedVideos;
}

// ---- Queries --------------------------------------------------------------------------------------

AdState AdsManager::GetState(AdType type) {
    // Speaks for the current ad of the kind, not for all networks; with none chosen the answer is
    // None.
    switch (type) {
        case AdType::Interstitial:
            return _interstitial ? _interstitial->GetStateInterstitial() : AdState::None;
        case AdType::RewardedVideo:
            return _rewardedVideo ? _rewardedVideo->GetStateRewarded() : AdState::None;
        case AdType::Banner:
            return _banner ? _banner->GetStateBanner() : AdState::None;
        case AdType::Test:
            break;
    }
    return AdState::None;
}

Provider AdsManager::GetProviderType(AdType type) {
    IProvider* ad = nullptr;
    switch (type) {
        case AdType::Interstitial:
            ad = _interstitial;
            break;
        case AdType::RewardedVideo:
            ad = _rewardedVideo;
            break;
        case AdType::Banner:
            ad = _banner;
            break;
        case AdType::Test:
            break;
    }
    // An interface pointer does not expose provider(), so This() leads back to the adapter.
    return ad ? ad->This()->provider() : Provider::None;
}

bool AdsManager::IsReady(AdType type) {
    switch (type) {
        case AdType::Interstitial:
            return _interstitial && _interstitial->IsReadyInterstitial();
        case AdType::RewardedVideo:
            return _rewardedVideo && _rewardedVideo->IsReadyRewardedVideo();
        case AdType::Banner: {
            if (!_banner)
                return false;
            // A visible banner counts as ready too, so PreLoadAd does not set up a second one over
            // it.
            const AdState s = _banner->GetStateBanner();
            return s == AdState::Ready || s == AdState::Showing;
        }
        case AdType::Test:
            break;
    }
    return false;
}

// ---- Requests -------------------------------------------------------------------------------------

void AdsManager::PreLoadAd(AdType type) {
    if (IsReady(type))
        return;
    switch (type) {
        case AdType::Interstitial:
            PreLoadNextInterstitial();
            break;
        case AdType::RewardedVideo:
            PreLoadNextRewardedVideo();
            break;
        case AdType::Banner:
            // Default placement with no custom size and an empty callback, as a preload has nobody
            // to answer.
            InitBannerAD(BannerPositon::BOTTOM, BannerSize::BANNER, 0, 0, {});
            break;
        case AdType::Test:
            break;
    }
}

void AdsManager::PreLoadNextInterstitial() {
    if (!_initialized)
        return;
    // GetRandom puts its pick into _interstitial, so a successful preload also decides which ad
    // the queries and the next ShowAd use. With nothing to pick, NoAds is reported, which also
    // fails a waiting request.
    if (!listInterstitials().GetRandom(_interstitial)) {
        LogError("No Ads Providers with Interstitial Video!");
        InvokeOnInterstitial(AdState::NoAds);
        return;
    }
    const std::string name = _interstitial->This()->Name();
    if (!_interstitial->IsReadyInterstitial()) {
        Log(name + " (PreLoadNextInterstitial) - Preload...");
        RequestInterstitial(_interstitial);
    } else {
        Log(name + " (PreLoadNextInterstitial) - " + ToString(_interstitial->GetStateInterstitial()));
    }
}

void AdsManager::PreLoadNextRewardedVideo() {
    if (!_initialized)
        return;
    // The same draw as for interstitials, made into _rewardedVideo.
    if (!listRewardedVideos().GetRandom(_rewardedVideo)) {
        LogError("Fail PreLoad Next Rewarded Video !");
        InvokeOnRewardedVideo(AdState::NoAds);
        return;
    }
    const std::string name = _rewardedVideo->This()->Name();
    if (!_rewardedVideo->IsReadyRewardedVideo()) {
        Log(name + " (PreLoadNextRewardedVideo) - Preload...");
        RequestRewarded(_rewardedVideo);
    } else {
        LogWarning(name + " (PreLoadNextRewardedVideo) - " + ToString(_rewardedVideo->GetStateRewarded()));
    }
}

void AdsManager::RequestInterstitial(IInterstitialVideo* _video) {
    if (!_video)
        return;
    Log(_video->This()->Name() + " (RequestInterstitial) - Loading...");
    _video->RequestInterstitial();
}

void AdsManager::RequestRewarded(IRewardedVideo* _video) {
    // Offline, no load is started and no outcome is reported from here; interstitial requests do
    // not make this check.
    if (!_video || !IsConnectedToInternet())
        return;
    Log(_video->This()->Name() + "(RequestRewarded) - Loading...");
    _video->RequestRewardedVideo();
}

// Puts the callbacks into the slot and returns whether a request was already waiting. The newest
// callbacks replace the old ones either way, so the running ad answers the latest caller.
bool AdsManager::StoreRequest(RequestSlot& slot, std::function<void(bool)> OnShow,
                              std::function<void(std::string)> OnFail) {
    const bool wasPending = static_cast<bool>(slot.show);
    slot.show = std::move(OnShow);
    slot.fail = std::move(OnFail);
    // Only a fresh request starts the clock. If one is made at 10 s and another at 12 s while it
    // waits, pendingSince stays 10, so repeated calls cannot postpone the timeout.
    if (!wasPending && slot.show) {
        slot.pendingSince = Now();
        slot.showingReported = false;
    } else if (!slot.show) {
        // Without a show callback the slot does not count as pending, and -1 keeps the timeout
        // check away from it.
        slot.pendingSince = -1;
    }
    return wasPending;
}

void AdsManager::ShowAd(AdType type, std::function<void(bool)> OnShow,
                        std::function<void(std::string)> OnFail) {
    _currentAdType = type;
    switch (type) {
        case AdType::Interstitial:
            // A waiting request means a show is under way, so only its callbacks are exchanged and
            // no second routine is started.
            if (StoreRequest(_interstitialRequest, std::move(OnShow), std::move(OnFail))) {
                LogWarning("Interstitial already running!");
                return;
            }
            _currentProvider = Provider::None;
            ShowInterstitial(_interstitial);
            return;
        case AdType::RewardedVideo:
            if (StoreRequest(_rewardedRequest, std::move(OnShow), std::move(OnFail))) {
                LogWarning("Rewarded already running!");
                return;
            }
            _currentProvider = Provider::None;
            ShowRewarded(_rewardedVideo);
            return;
        case AdType::Banner: {
            const char* text = "Ad Type not supported!Use ShowBannerAD() method instead!";
            LogWarning(text);
            // Banners are refused through OnFail alone; OnShow is not called.
            if (OnFail)
                OnFail(text);
            return;
        }
        case AdType::Test:
            break;
    }
    // Test ads involve no adapter and succeed at once.
    LogWarning("Test AD!");
    if (OnShow)
        OnShow(true);
}

// A routine that ends at once (its outcome reported on the spot) leaves the handle alone: the caller's
// callback may already have started the next show.
void AdsManager::ShowInterstitial(IInterstitialVideo* _video) {
    // A routine left from an earlier show is stopped first, so that two of them do not drive the
    // same slot.
    StopRoutine(_interstitialRequest.routine);
    if (const engine::RoutineHandle h = StartRoutine(ShowInterstitialRoutine(_video)))
        _interstitialRequest.routine = h;
}

void AdsManager::ShowRewarded(IRewardedVideo* _video) {
    StopRoutine(_rewardedRequest.routine);
    if (const engine::RoutineHandle h = StartRoutine(ShowRewardedRoutine(_video)))
        _rewardedRequest.routine = h;
}

// ---- Outcomes -------------------------------------------------------------------------------------

void AdsManager::Report(RequestSlot& slot, AdState state, const char* showWarning, const char* failWarning,
                        void (AdsManager::*preload)()) {
    // Finished, Skipped and the failures end a request; Showing only marks it, and other states
    // such as Loading leave the slot untouched.
    const bool finished = state == AdState::Finished, skipped = state == AdState::Skipped;
    if (finished || skipped || IsFailure(state)) {
        // The callbacks are dropped before they run: a callback may ask for the next ad at once.
        auto show = std::move(slot.show);
        auto fail = std::move(slot.fail);
        // Back to idle, with -1 for no pending request. The routine handle is carried over so that
        // the routine can still be stopped later.
        slot = RequestSlot{{}, {}, -1, false, slot.routine};
        if (finished || skipped) {
            if (show)
                show(finished);
            else
                LogWarning(showWarning);
            (this->*preload)();
        } else {
            // No preload follows a failure. The preload methods report NoAds when no adapter fits,
            // which leads back here, so preloading on this path could recurse without end.
            if (fail)
                fail(ToString(state));
            else
                LogWarning(failWarning);
        }
    } else if (state == AdState::Showing && slot.show) {
        // From now on the timeout no longer applies, so a long ad is not cut off while it plays.
        slot.showingReported = true;
    }
}

void AdsManager::InvokeOnInterstitial(AdState state) {
    Report(_interstitialRequest, state, "_showInterstitialCallback has no subscriptions",
           "_failInterstitialCallback has no subscriptions", &AdsManager::PreLoadNextInterstitial);
    // Listeners hear the state after the callbacks and any preload have run. If that preload finds
    // no adapter, its NoAds reaches them before the Finished that caused it.
    OnInterstitialState.Invoke(state);
}

void AdsManager::InvokeOnRewardedVideo(AdState state) {
    Report(_rewardedRequest, state, "_showRewardedCallback has no subscriptions",
           "_failRewardedCallback has no subscriptions", &AdsManager::PreLoadNextRewardedVideo);
    OnRewardedState.Invoke(state);
}

void AdsManager::EndStaleRequest(RequestSlot& slot, const char* typeName,
                                 void (AdsManager::*report)(AdState)) {
    // Idle slots and ads already on screen are left alone. A request pending since 10 s ends on
    // the first update at or after 10 s plus REQUEST_TIMEOUT.
    if (slot.pendingSince < 0 || slot.showingReported || Now() - slot.pendingSince < REQUEST_TIMEOUT)
        return;
    engine::Log::Warning(std::string("[AdsManager] ") + typeName + " request had no answer for " +
                         std::to_string(static_cast<int>(REQUEST_TIMEOUT)) + " s: ended with NoAds");
    // Stopped before the report, because the fail callback may start a new show that stores its
    // own routine in this slot, and a later stop would hit that one.
    StopRoutine(slot.routine);
    (this->*report)(AdState::NoAds);
}

void AdsManager::OnUpdate() {
    EndStaleRequest(_interstitialRequest, "Interstitial", &AdsManager::InvokeOnInterstitial);
    EndStaleRequest(_rewardedRequest, "RewardedVideo", &AdsManager::InvokeOnRewardedVideo);
}

// ---- Banners --------------------------------------------------------------------------------------

void AdsManager::ShowBannerAD(BannerPositon position, BannerSize size, int width, int height,
                              std::function<void(bool)> OnShow) {
    // Position and size matter only on this path, where the banner still has to be set up; the
    // callback goes along to the routine. An existing banner is shown as it is.
    if (!_banner) {
        LogWarning("Banned ad is not initialized!");
        InitBannerAD(position, size, width, height, std::move(OnShow));
        return;
    }
    _banner->ShowBanner();
    // The answer is true only if the banner is already Showing right after the call; one still
    // loading gives false.
    if (OnShow)
        OnShow(_banner->GetStateBanner() == AdState::Showing);
}

void AdsManager::HideBannerAD() {
    if (!_banner) {
        LogWarning("Banned ad is not initialized!");
        return;
    }
    _banner->HideBanner();
}

void AdsManager::InitBannerAD(BannerPositon position, BannerSize size, int width, int height,
                              std::function<void(bool)> OnShow) {
    StartRoutine(BannerRoutine(position, size, width, height, std::move(OnShow)));
}

}  // namespace Services::Ads
