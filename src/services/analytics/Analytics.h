#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "sdk/analytics/AnalyticsServices.h"
#include "services/analytics/AnalyticParam.h"
#include "services/analytics/AnalyticsModule.h"

namespace NEB::Services {

// The one entry point for analytics events: the static send operations log each event and hand it to
// every enabled module, in the order the modules were added. One live instance; the modules are created
// and initialised when it starts (before its first frame). Sends before that only warn.
//
// A module that throws while an event or purchase is dispatched is logged ("[Analytic] " + its kind)
// and the other modules still get the event: a game event handler inside the frame is never cut off.
class Analytics : public engine::Component {
  public:
    using ModuleList = std::vector<std::pair<AnalyticsModule::Type, std::unique_ptr<AnalyticsModule>>>;
    using Params = std::vector<AnalyticParam>;

    // Scene settings. modulesData must not grow or shrink once the component has started (the modules
    // keep pointers to their entries).
    std::vector<AnalyticsModuleData> modulesData;
    std::string AppsFlyerDevKey;  // 22 letters and digits; never logged
    std::string appID_Android;
    std::string appID_iOS;
    sdk::AnalyticsServices services;  // the outside services the modules talk to

    const std::string& appID() const { return appID_Android; }

    ~Analytics() override;
    void OnStart() override;
    void OnPause(bool paused) override;
    void OnQuit() override;

    // The live instance, or null.
    static Analytics* analytics;
    static bool IsInit() { return _isInit; }
    static const ModuleList& modules() { return _modules; }
    static AnalyticsModule* FindModule(AnalyticsModule::Type type);

    static void SendEvent(const std::string& eventName, const Params& analyticParams);
    static void SendEvent(const std::string& eventName);
    static void SendEvent(const std::string& eventName, const std::string& parameterName,
                          std::int32_t parameterValue);
    static void SendEvent(const std::string& eventName, const std::string& parameterName,
                          float parameterValue);
    static void SendEvent(const std::string& eventName, const std::string& parameterName,
                          const std::string& parameterValue);
    static void SendEvent(const std::string& eventName, const std::string& parameterName,
                          const char* parameterValue);
    static void SendEvent(const std::string& eventName, const std::string& parameterName);
    static void SendPurchase(double _amount, const std::string& _curency, const std::string& _productid,
                             const std::string& _receipt, const std::string& _signature);

    static void SendTutorialStart();
    static void SendTutorialStage(int stage);
    static void SendTutorialComplete();
    static void SendLevelStart(int level);
    static void SendLevelComplete(int level);
    static void SendLevelLose(int level);
    static void SendLevelUp(int level);
    static void SendLevelCompleteWithScore(int level, int score);
    static void SendHighScore(int high_score);
    static void SendVirtualCurrencyEarn(const std::string& currency, float value);
    static void SendVirtualCurrencySpend(const std::string& item_name, const std::string& currency,
                                         float value);
    static void SendSelectContent(const std::string& item_type, const std::string& item_id,
                                  const std::string& item_name);
    static void SendUnlockAchievement(const std::string& id);
    static void SendUpdateAchievement(const std::string& id, float percent);
    static void SendNotificationOpen(const std::string& id);
    static void SendNotificationReceive(const std::string& id);
    static void SendTryPurchase(const std::string& productid);

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static std::string FormatMessage(std::string_view message);

    // The last events the facade dispatched, oldest first (for the driver's state).
    struct SentEvent {
        std::string name;
        Params params;
    };
    static constexpr std::size_t kRecentEvents = 50;
    static const std::deque<SentEvent>& recentEvents() { return _recent; }

    static constexpr const char* EVENT_TUTORIAL_START = "tutorial_begin";
    static constexpr const char* EVENT_TUTORIAL_STAGE = "tutorial_stage";
    static constexpr const char* EVENT_TUTORIAL_COMPLETE = "tutorial_complete";
    static constexpr const char* EVENT_LEVEL_START = "level_start";
    static constexpr const char* EVENT_LEVEL_COMPLETE = "level_complete";
    static constexpr const char* EVENT_LEVEL_LOSE = "level_lose";
    static constexpr const char* EVENT_LEVEL_UP = "level_up";
    static constexpr const char* EVENT_VIRTUAL_CURRENCY_EARN = "earn_virtual_currency";
    static constexpr const char* EVENT_VIRTUAL_CURRENCY_SPEND = "spend_virtual_currency";
    static constexpr const char* EVENT_TRY_PURCHASE = "in_app_purchase_try";
    static constexpr const char* EVENT_SELECT_CONTENT = "select_content";
    static constexpr const char* EVENT_UNLOCK_ACHIEVEMENT = "unlock_achievement";
    static constexpr const char* EVENT_NOTIFICATION_OPEN = "notification_open";
    static constexpr const char* EVENT_NOTIFICATION_RECEIVE = "notification_receive";
    static constexpr const char* EVENT_APP_BACKGROUND = "app_background";
    static constexpr const char* EVENT_APP_FOREGROUND = "app_returned";
    static constexpr const char* EVENT_APP_QUIT = "app_qiut";
    static constexpr const char* PARAM_LEVEL = "level";
    static constexpr const char* PARAM_SCORE = "score";
    static constexpr const char* PARAM_HIGH_SCORE = "high_score";
    static constexpr const char* PARAM_CURRENCY = "currency";
    static constexpr const char* PARAM_VALUE = "value";
    static constexpr const char* PARAM_ITEM_ID = "item_id";
    static constexpr const char* PARAM_ITEM = "item_name";
    static constexpr const char* PARAM_ITEM_TYPE = "content_type";
    static constexpr const char* PARAM_ACHIEVEMENT_ID = "achievement_id";
    static constexpr const char* PARAM_NOTIFICATION_ID = "notification_id";

  private:
    static void SetUserProperty(const std::string& name, const std::string& value);

    static ModuleList _modules;
    static bool _isInit;
    static std::deque<SentEvent> _recent;
};

}  // namespace NEB::Services
