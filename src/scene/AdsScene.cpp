/*
 * Assembles the simulated ad network, the manager that uses it and the game's ad policy.
 * BuildAdsNetwork picks the mode, fills the settings, then creates panels, network, main-thread
 * pump and manager in that order; BuildAds adds GameAds on top and connects the start screen to
 * it. The mode shapes the result: off leaves the provider list empty, while no-fill and slow only
 * alter the network's settings.
 */
#include "scene/AdsScene.h"

#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/system/Reachability.h"
#include "scene/GameArt.h"
#include "sdk/MainThreadContext.h"
#include "sdk/ads/AdPanels.h"
#include "services/ads/AdsManager.h"
#include "services/ads/AdsSettings.h"
#include "services/ads/policy/GameAds.h"
#include "ui/menu/StartScreen.h"

namespace {

// Owns the settings record the manager and its adapters refer to.
class AdsAssets : public engine::Component {
  public:
    Services::Ads::AdsSettings settings;
};

}  // namespace

AdsObjects BuildAdsNetwork(engine::Runtime& rt, const AdsSceneSettings& in, int panelSortingLayer) {
    engine::Scene& scene = rt.scene();
    AdsObjects out;
    out.mode = in.mode.value_or(rt.options().ads);

    Services::Ads::AdsSettings& settings =
        scene.CreateObject("AdsSettings").AddComponent<AdsAssets>().settings;
    // The record lives in a scene component because the manager keeps this pointer after the
    // function returns.
    out.settings = &settings;
    const bool off = out.mode == engine::AdsOption::Off;
    // Off overrides the inputs: with preloadInterstitial true and the mode Off, the stored value
    // is still false.
    settings.PreloadInterstitial = in.preloadInterstitial && !off;
    settings.PreloadRewardedVideo = in.preloadRewardedVideo && !off;
    if (!off) {
        Services::Ads::ProviderData ironSource;
        ironSource.provider = Services::Ads::Provider::IronSource;
        ironSource.defaultProbability = 1;
        ironSource.Android.AppID = in.ironSourceAppKey;
        ironSource.iOS.AppID = in.ironSourceAppKey;
        settings.providers.push_back(ironSource);
    }

    out.panels = &sdk::BuildAdPanels(scene, panelSortingLayer, in.panelSortingOrder, FindArtLoader(scene));
    engine::SceneObject& networkObject = scene.CreateObject("IronSourceNetwork");
    out.network = &networkObject.AddComponent<sdk::ironsource::SimulatedIronSource>();
    out.network->panels = out.panels;
    out.network->settings = in.network;
    // The overrides follow the copy of in.network, which would otherwise overwrite them. In slow
    // mode with slowLoadSeconds at 8, loadSeconds and rewardedStartupSeconds both become 8,
    // whatever in.network held.
    if (out.mode == engine::AdsOption::NoFill)
        out.network->settings.fill = sdk::ironsource::SimulatedFill::NoFill;
    if (out.mode == engine::AdsOption::Slow) {
        out.network->settings.loadSeconds = in.slowLoadSeconds;
        out.network->settings.rewardedStartupSeconds = in.slowLoadSeconds;
    }
    // After the network: what its events hand over in a frame runs in that frame.
    out.mainThread = &scene.CreateObject("MainThreadContext").AddComponent<sdk::MainThreadPump>();

    out.manager = &scene.CreateObject("AdsManager").AddComponent<Services::Ads::AdsManager>();
    out.manager->settings = &settings;
    out.manager->mainThread = &out.mainThread->context;
    out.manager->ironSource = out.network;
    // The device's reachability (--offline turns it off): without a network the manager starts nothing.
    const engine::Reachability* reachability = scene.GetSystem<engine::Reachability>();
    // The system is asked on each call, so a change of network is noticed; a scene without the
    // system counts as reachable.
    out.manager->reachability = [reachability] { return !reachability || reachability->IsReachable(); };
    return out;
}

AdsObjects BuildAds(engine::Runtime& rt, const AdsSceneSettings& in, int panelSortingLayer,
                    ProgressManager* progress, StartScreen* startScreen) {
    AdsObjects out = BuildAdsNetwork(rt, in, panelSortingLayer);
    out.gameAds = &rt.scene().CreateObject("GameAds").AddComponent<GameAds>();
    out.gameAds->areAdsEnabled = out.mode != engine::AdsOption::Off;
    out.gameAds->debugEnabled = in.policyDiagnostics;
    out.gameAds->progress = progress;
    out.gameAds->adsManager = out.manager;
    // The sign-in providers are added by the main scene; the coin store's purchase events once it exists.
    if (startScreen) {
        // The lambdas capture the component's pointer by value, since out is a local of this
        // function. The enabled flag is read at call time, so later changes take effect.
        GameAds* ads = out.gameAds;
        startScreen->gameAds.areAdsEnabled = [ads] { return ads->areAdsEnabled; };
        startScreen->gameAds.ShowInterstitial = [ads](std::function<void(bool)> done) {
            ads->ShowInterstitial(std::move(done));
        };
    }
    return out;
}
