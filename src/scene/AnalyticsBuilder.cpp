/*
 * Sets up the analytics facade with its desktop services, connects the game to it and reports the
 * outcome as JSON. BuildAnalytics needs only the runtime and settings, so a test scene can use it
 * alone; BuildGameAnalytics runs later, once the main scene's parts exist, and copies their
 * pointers. Game events and purchases meet in the Analytics class, whose static functions also
 * supply most of the state report.
 */
#include "scene/AnalyticsBuilder.h"

#include "economy/shop/ShopSkin.h"
#include "engine/app/Runtime.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/system/Http.h"
#include "scene/MainScene.h"
#include "sdk/analytics/DesktopAnalyticsServices.h"
#include "sdk/analytics/DesktopEngineAnalytics.h"
#include "sdk/appsflyer/DesktopAppsFlyer.h"
#include "sdk/facebook/DesktopFacebookAppEvents.h"
#include "sdk/firebase/DesktopFirebaseAnalytics.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/AnalyticsModule_Firebase.h"
#include "services/analytics/AppTracking.h"
#include "services/analytics/game/GameAnalytics.h"
#include "services/purchasing/PurchaseManager.h"

using NEB::Services::Analytics;

AnalyticsObjects BuildAnalytics(engine::Runtime& rt, const AnalyticsSettings& settings) {
    engine::Scene& scene = rt.scene();
    AnalyticsObjects out;
    // The facade comes first: on pause and quit it sends its event before the services write their files.
    engine::SceneObject& object = scene.CreateObject("Analytics");
    out.analytics = &object.AddComponent<Analytics>();
    out.analytics->modulesData = settings.modulesData;
    out.analytics->AppsFlyerDevKey = settings.appsFlyerDevKey;
    out.analytics->appID_Android = settings.appIdAndroid;
    out.analytics->appID_iOS = settings.appIdIos;

    sdk::DesktopAnalyticsSettings desktop;
    desktop.folder = std::filesystem::path(rt.dataDir()) / "analytics";
    desktop.outboxBytes = settings.outboxBytes;
    // A name that is not a known status counts as Available, so a mistyped option does not stop
    // the start.
    desktop.firebaseStatus =
        sdk::DependencyStatusFromName(rt.options().firebaseStatus).value_or(sdk::DependencyStatus::Available);
    desktop.firebaseCheckMilliseconds = settings.firebaseCheckMilliseconds;
    desktop.upload = settings.upload;
    // Has to follow the copy of settings.upload, which would otherwise overwrite the URL from the
    // command line with the one in the settings.
    desktop.upload.url = rt.options().analyticsUrl;
    out.services = &scene.CreateObject("AnalyticsServices")
                        .AddComponent<sdk::DesktopAnalyticsServices>(desktop, &rt.mainThread(), &rt.http());
    // The facade was created before the services to keep the order above, so it gets them only
    // now. Until this line it has no services to send to.
    out.analytics->services = out.services->services();
    out.tracking = &object.AddComponent<NEB::Services::AppTracking>();
    return out;
}

namespace {

// The purchase manager reports its purchases to analytics through this narrow interface.
class PurchaseAnalyticsLink : public engine::Component, public NEB::Services::Purchasing::IPurchaseAnalytics {
  public:
    void SendTryPurchase(const std::string& productId) override { Analytics::SendTryPurchase(productId); }
    void SendPurchase(double price, const std::string& currency, const std::string& productId,
                      const std::string& receipt, const std::string& signature) override {
        Analytics::SendPurchase(price, currency, productId, receipt, signature);
    }
};

}  // namespace

// Copies pointers out of m as they are now, so the table, the screens, the undo and hint parts and
// the shop must already be built. A part added to m afterwards would not reach GameAnalytics.
void BuildGameAnalytics(engine::Runtime& rt, const AnalyticsSettings& settings, MainScene& m) {
    auto& game = rt.scene().CreateObject("GameAnalytics").AddComponent<GameAnalytics>();
    game.analyticsEnabled = settings.analyticsEnabled;
    game.gameController = m.table.gameController;
    game.progress = m.table.progress;
    game.startScreen = m.screens.startScreen;
    game.hintController = m.undoHint.hintController;
    game.undoController = m.table.undoController;
    game.skinTypes = {m.shop.cards, m.shop.walls};
    game.purchaseController = m.shop.purchaseController;
    m.analytics.gameAnalytics = &game;
    // The purchase manager's try and purchase events go to the facade.
    if (m.shop.purchaseManager) {
        auto& link = rt.scene().CreateObject("PurchaseAnalytics").AddComponent<PurchaseAnalyticsLink>();
        m.shop.purchaseManager->analytics = &link;
    }
}

// Modules, events and the initialized flag come from the static side of Analytics; only the
// delivered counts are read from the objects passed in.
nlohmann::json AnalyticsStateJson(const AnalyticsObjects& objects) {
    using NEB::Services::AnalyticsModule;
    using nlohmann::json;
    json modules = json::array();
    for (const auto& [type, module] : Analytics::modules()) {
        json entry = {{"kind", NEB::Services::TypeName(type)}, {"enabled", module->isEnable()}};
        // The type is checked first because the static_cast does no check of its own: it relies on
        // a module listed as Firebase being an AnalyticsModule_Firebase. Other kinds get no
        // "status" key.
        if (type == AnalyticsModule::Type::Firebase)
            entry["status"] = sdk::DependencyStatusName(
                static_cast<const NEB::Services::AnalyticsModule_Firebase&>(*module).status());
        modules.push_back(std::move(entry));
    }
    json events = json::array();
    for (const Analytics::SentEvent& e : Analytics::recentEvents()) {
        // Parameters become an object keyed by name, so if an event carries the same name twice,
        // the later value replaces the earlier one.
        json params = json::object();
        for (const NEB::Services::AnalyticParam& p : e.params) {
            const auto& v = p.value();
            // Text and integers are tested for, and what remains is taken to be a float. Should
            // the variant gain a fourth type, std::get would throw here until a branch is added
            // for it.
            if (const auto* text = std::get_if<std::string>(&v))
                params[p.name()] = *text;
            else if (const auto* i = std::get_if<std::int32_t>(&v))
                params[p.name()] = *i;
            else
                params[p.name()] = sdk::FloatJson(std::get<float>(v));
        }
        events.push_back({{"name", e.name}, {"params", std::move(params)}});
    }
    json delivered = json::object();
    // Without desktop services "delivered" remains an empty object, so readers of the state must
    // not count on the four keys.
    if (sdk::DesktopAnalyticsServices* s = objects.services) {
        delivered[sdk::DesktopAnalyticsServices::kEngine] = s->engineService().delivered();
        delivered[sdk::DesktopAnalyticsServices::kFirebase] = s->firebase().delivered();
        delivered[sdk::DesktopAnalyticsServices::kFacebook] = s->facebook().delivered();
        delivered[sdk::DesktopAnalyticsServices::kAppsFlyer] = s->appsFlyer().delivered();
    }
    return {{"initialized", Analytics::IsInit()},
            {"modules", std::move(modules)},
            {"events", std::move(events)},
            {"delivered", std::move(delivered)}};
}
