#pragma once

#include <optional>
#include <string>

#include "engine/app/AppOptions.h"
#include "sdk/ads/SimulatedIronSource.h"

namespace engine {
class Runtime;
class Scene;
}  // namespace engine
namespace sdk {
class AdPanels;
class MainThreadPump;
}  // namespace sdk
namespace Services::Ads {
class AdsManager;
struct AdsSettings;
}  // namespace Services::Ads
class GameAds;
class ProgressManager;
class StartScreen;

// The scene inputs of the advertising: which networks the manager uses (IronSource alone: the one
// network that shows anything here), its application key, the policy's switches and the desktop
// network's timings.
struct AdsSceneSettings {
    // What the desktop network does; none takes the --ads option.
    std::optional<engine::AdsOption> mode;
    std::string ironSourceAppKey = "1d4e27a85";
    bool preloadInterstitial = true;
    bool preloadRewardedVideo = true;
    bool policyDiagnostics = false;  // the policy's "AD: " lines
    sdk::ironsource::SimulatedNetworkSettings network;
    float slowLoadSeconds = 8;  // --ads slow: past the manager's 6 s wait
    // Over every other layer of the menu overlay.
    int panelSortingOrder = 500;
};

struct AdsObjects {
    engine::AdsOption mode = engine::AdsOption::Sim;
    Services::Ads::AdsSettings* settings = nullptr;
    sdk::MainThreadPump* mainThread = nullptr;
    sdk::AdPanels* panels = nullptr;
    sdk::ironsource::SimulatedIronSource* network = nullptr;
    Services::Ads::AdsManager* manager = nullptr;
    GameAds* gameAds = nullptr;  // null without a policy (the test screen)
};

// The desktop ad network with its panels, the ads manager over it and its main-thread hand-over.
// With --ads off the manager gets no network at all.
AdsObjects BuildAdsNetwork(engine::Runtime& runtime, const AdsSceneSettings& settings, int panelSortingLayer);

// The network and manager above plus the game's ad policy, wired to the won game and to the start
// screen's play (when there is one).
AdsObjects BuildAds(engine::Runtime& runtime, const AdsSceneSettings& settings, int panelSortingLayer,
                    ProgressManager* progress, StartScreen* startScreen);
