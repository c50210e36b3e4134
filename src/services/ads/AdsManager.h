#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/ads/AdInterfaces.h"
#include "services/ads/AdProviderBase.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/utilites/RandomList.h"

namespace sdk {
class MainThreadContext;
}
namespace sdk::ironsource {
class IronSourceAgent;
}

namespace Services::Ads {

// The mediation layer: owns one adapter per configured network, initialises them one after another,
// draws a network per ad type by weight, keeps one current ad object per type, preloads the next ad
// after each one and shows an ad on request, waiting for its load and, after 6 s, falling back to any
// other network that is ready. Callers see no network: ShowAd answers through OnShow or OnFail.
//
// Main thread only; the long operations are routines polling every 100 ms of real time.
//
// A request (a ShowAd with a show callback) that has had no ending state for 30 s of real time is
// ended with its fail callback and "NoAds" and a warning, unless its network has reported the ad on
// screen: such a network reports the end itself. Without this a network that never answers (a show
// that never reports, a rewarded request before any network was drawn) would leave the caller waiting
// for ever. The banner routine gives up a load the same way.
class AdsManager : public engine::Component {
  public:
    static constexpr int DELTA_DELAY = 100;        // ms between two polls of a wait
    static constexpr int WAIT_TIMEOUT = 6000;      // ms a show waits for its load before looking elsewhere
    static constexpr double REQUEST_TIMEOUT = 30;  // s a request may go without an ending state

    // Gates every log line of the manager and of the adapters that log through it.
    static bool IsDebug;

    using StateDelegate = engine::Event<AdState>;
    using ClickDelegate = engine::Event<AdType, Provider>;

    AdsManager();
    ~AdsManager() override;

    // Scene inputs.
    AdsSettings* settings = nullptr;
    // Where network callbacks are handed to the main thread (the adapters capture it on initialising).
    sdk::MainThreadContext* mainThread = nullptr;
    // The mediation SDK the IronSource adapter drives.
    sdk::ironsource::IronSourceAgent* ironSource = nullptr;
    // Whether the device reports any network; no function means always.
    std::function<bool()> reachability;

    StateDelegate OnInterstitialState;
    StateDelegate OnRewardedState;
    ClickDelegate OnClickAd;

    Provider currentProvider() const { return _currentProvider; }
    AdType currentAdType() const { return _currentAdType; }
    bool isInitialized() const { return _initialized; }

    // Set-up.
    void SetupProviders(AdsSettings* _settings);
    void SetupCustomProviders(std::vector<std::unique_ptr<AdProviderBase>> customProviders);
    // The networks in settings order (built from settings when empty).
    const std::vector<AdProviderBase*>& providers();
    void Init(bool preloadInterstitial, bool preloadRewarded);
    bool IsConnectedToInternet() const;
    void OnInternerConnection(bool isConnected);
    void SetProviderProbability(Provider provider, float probability);
    void UpdateProbabilities();

    // Queries.
    AdState GetState(AdType type);
    Provider GetProviderType(AdType type);
    bool IsReady(AdType type);
    AdProviderBase* FindProvider(Provider provider) const;

    // Requests.
    void PreLoadAd(AdType type);
    void ShowAd(AdType type, std::function<void(bool)> OnShow, std::function<void(std::string)> OnFail);
    void InvokeOnInterstitial(AdState state);
    void InvokeOnRewardedVideo(AdState state);

    // Banners (no initialisation needed).
    void ShowBannerAD(BannerPositon position, BannerSize size, int width, int height,
                      std::function<void(bool)> OnShow);
    void HideBannerAD();

    // Logging: "[AdsManager] " + message, only while IsDebug.
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    void OnStart() override;
    void OnUpdate() override;

  protected:
    Utilites::RandomList<IBannerAd*>& listBanners();
    Utilites::RandomList<IInterstitialVideo*>& listInterstitials();
    Utilites::RandomList<IRewardedVideo*>& listRewardedVideos();

  private:
    // One pending request per type: the caller's two callbacks and the watch on its answer.
    struct RequestSlot {
        std::function<void(bool)> show;
        std::function<void(std::string)> fail;
        double pendingSince = -1;       // real time the request began, -1 while none is pending
        bool showingReported = false;   // the network said the ad is on screen
        engine::RoutineHandle routine;  // the show routine serving it
    };

    void PreLoadNextInterstitial();
    void PreLoadNextRewardedVideo();
    void RequestInterstitial(IInterstitialVideo* _video);
    void RequestRewarded(IRewardedVideo* _video);
    void ShowInterstitial(IInterstitialVideo* _video);
    void ShowRewarded(IRewardedVideo* _video);
    void InitBannerAD(BannerPositon position, BannerSize size, int width, int height,
                      std::function<void(bool)> OnShow);
    void InitBanners();
    void InitInterstitials();
    void InitRewardedVideos();

    engine::Routine InitRoutine();
    engine::Routine ShowInterstitialRoutine(IInterstitialVideo* _video);
    engine::Routine ShowRewardedRoutine(IRewardedVideo* _video);
    engine::Routine BannerRoutine(BannerPositon position, BannerSize size, int width, int height,
                                  std::function<void(bool)> OnShow);

    // Stores a ShowAd's callbacks; true when a request of that type was already pending.
    bool StoreRequest(RequestSlot& slot, std::function<void(bool)> OnShow,
                      std::function<void(std::string)> OnFail);
    // The outcome steps shared by both types; `preload` runs after Finished or Skipped.
    void Report(RequestSlot& slot, AdState state, const char* showWarning, const char* failWarning,
                void (AdsManager::*preload)());
    void EndStaleRequest(RequestSlot& slot, const char* typeName, void (AdsManager::*report)(AdState));
    double Now() const;

    std::map<Provider, std::unique_ptr<AdProviderBase>> _owned;
    std::vector<AdProviderBase*> _providers;  // insertion (settings) order
    Provider _currentProvider = Provider::None;
    AdType _currentAdType = AdType::Test;
    std::optional<bool> _initializing;
    bool _initialized = false;

    IBannerAd* _banner = nullptr;
    Utilites::RandomList<IBannerAd*> _listBanners;

    RequestSlot _interstitialRequest;
    bool _preloadInterstitial = false;
    IInterstitialVideo* _interstitial = nullptr;
    Utilites::RandomList<IInterstitialVideo*> _listInterstitials;

    RequestSlot _rewardedRequest;
    bool _preloadRewarded = false;
    IRewardedVideo* _rewardedVideo = nullptr;
    Utilites::RandomList<IRewardedVideo*> _listRewardedVideos;
};

}  // namespace Services::Ads
