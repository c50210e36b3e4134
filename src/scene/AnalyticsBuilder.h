#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/analytics/AnalyticsUploader.h"
#include "services/analytics/AnalyticsModule.h"

namespace engine {
class Runtime;
}
namespace NEB::Services {
class Analytics;
class AppTracking;
}  // namespace NEB::Services
namespace sdk {
class DesktopAnalyticsServices;
}
class GameAnalytics;
struct MainScene;

// The analytics scene inputs.
struct AnalyticsSettings {
    std::vector<NEB::Services::AnalyticsModuleData> modulesData = {
        {NEB::Services::AnalyticsModule::Type::Engine, true},
        {NEB::Services::AnalyticsModule::Type::Firebase, true},
        {NEB::Services::AnalyticsModule::Type::Facebook, true},
        {NEB::Services::AnalyticsModule::Type::AppsFlyer, true},
    };
    // Made-up values of the right shapes; a release build takes the real ones from its own scene.
    std::string appsFlyerDevKey = "Xq7Lm2Rt9Vb4Nc8Kd3Wp6s";
    std::string appIdAndroid = "com.neb.solitaire.klondike";
    std::string appIdIos = "id1493176520";
    bool analyticsEnabled = true;        // GameAnalytics's master switch
    std::size_t outboxBytes = 4u << 20;  // per service
    int firebaseCheckMilliseconds = 0;   // the check still completes on a thread of its own
    // The URL comes from --analytics-url; these are the pacing of the uploads.
    sdk::AnalyticsUploadSettings upload;
};

struct AnalyticsObjects {
    NEB::Services::Analytics* analytics = nullptr;
    sdk::DesktopAnalyticsServices* services = nullptr;
    NEB::Services::AppTracking* tracking = nullptr;
    GameAnalytics* gameAnalytics = nullptr;  // only in the main scene
};

// The facade with its modules' settings, the desktop services (outboxes in analytics/ of the data
// folder; --firebase-status and --analytics-url) and the tracking status.
AnalyticsObjects BuildAnalytics(engine::Runtime& runtime, const AnalyticsSettings& settings);
// GameAnalytics on the game's components.
void BuildGameAnalytics(engine::Runtime& runtime, const AnalyticsSettings& settings, MainScene& m);

// The `state` fields: {"initialized","modules":[{"kind","enabled"(,"status")}],"events":[{"name",
// "params":{..}}],"delivered":{"engine":n,"firebase":n,"facebook":n,"appsflyer":n}}.
nlohmann::json AnalyticsStateJson(const AnalyticsObjects& objects);
