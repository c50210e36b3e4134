/*
 * Keeps the static side of the facade: one live component builds the module list at start, and a
 * send then logs the event, remembers it and passes it to the modules. The named helpers build a
 * name and parameters, a few also set a user property, and they end in the SendEvent that takes a
 * list. Purchases take their own path to the modules. Init, event and purchase calls run through
 * Guarded, so one failing module doesn't stop the rest. The shared state is static and has no
 * lock, so calls belong on one thread.
 */
#include "services/analytics/Analytics.h"

#include <exception>

#include "engine/core/Log.h"
#include "sdk/firebase/FirebaseAnalytics.h"
#include "services/analytics/AnalyticExtensions.h"
#include "services/analytics/AnalyticsModulesRegistry.h"

namespace NEB::Services {

Analytics* Analytics::analytics = nullptr;
// Holds the modules whose Init returned normally, in modulesData order and at most one of a kind.
Analytics::ModuleList Analytics::_modules;
// Stays false while the modules initialise, and turns true even when none of them could be added.
bool Analytics::_isInit = false;
std::deque<Analytics::SentEvent> Analytics::_recent;

namespace {

// Runs one module's part of a dispatch; what it throws is logged under its kind and goes no further.
// The message is only built when something was thrown: the dispatch itself stays cheap.
template <class Call>
void Guarded(AnalyticsModule::Type type, std::string_view operation, std::string_view eventName,
             Call&& call) {
    auto describe = [&] {
        std::string text = TypeName(type) + ": " + std::string(operation);
        // Init and purchases pass no event name and read "Firebase: Init failed"; an event reads
        // "Firebase: SendEvent "level_up" failed", followed by the exception's text if it has one.
        if (!eventName.empty())
            text += " \"" + std::string(eventName) + "\"";
        return text + " failed";
    };
    try {
        call();
    } catch (const std::exception& e) {
        Analytics::LogError(describe() + ": " + e.what());
    } catch (...) {
        Analytics::LogError(describe());
    }
}

}  // namespace

Analytics::~Analytics() {
    // The run's end (or a test's): the next instance starts from nothing.
    if (analytics == this) {
        // The modules point into this component's modulesData, so they go here, while that list
        // still exists. An inert second component skips this and leaves the live one's state
        // alone.
        _modules.clear();
        _isInit = false;
        _recent.clear();
        analytics = nullptr;
    }
}

void Analytics::OnStart() {
    if (analytics)
        return;  // a second component stays inert
    analytics = this;
    if (modulesData.empty()) {
        LogError("modulesData == null");
        // The defaults are stored in the member, not in a local, because the modules keep the
        // addresses of its entries.
        modulesData = AnalyticsModulesRegistry::GetDefaultModulesData();
    }
    _modules.clear();
    // The entry is taken by reference: the address of a loop copy would be dead after its round.
    for (AnalyticsModuleData& data : modulesData) {
        std::unique_ptr<AnalyticsModule> module = AnalyticsModulesRegistry::CreateModule(&data);
        // The null test must come first. An entry disabled at this point gets no module, so
        // raising its flag later doesn't bring one in.
        if (!module || !module->isEnable() || !module->IsIntegrated())
            continue;
        // Duplicates are judged against the modules already added, so a second entry of a kind
        // still gets its chance when the first was disabled or failed in Init.
        if (FindModule(data.type)) {
            LogWarning("a second " + TypeName(data.type) + " module is ignored");
            continue;
        }
        // Guarded swallows the exception, so this flag is how the loop learns of it: a throw skips
        // the assignment, and the module is destroyed at the end of the round.
        bool ready = false;
        Guarded(data.type, "Init", {}, [&] {
            module->Init(*this);
            ready = true;
        });
        if (ready)
            _modules.emplace_back(data.type, std::move(module));
    }
    // Set after the loop, so an event sent from inside a module's Init only gives the warning.
    _isInit = true;
}

void Analytics::OnPause(bool paused) {
    // Only the live component reports, otherwise a second one in the scene would double the event.
    if (analytics != this)
        return;
    SendEvent(paused ? EVENT_APP_BACKGROUND : EVENT_APP_FOREGROUND);
}

void Analytics::OnQuit() {
    if (analytics == this)
        SendEvent(EVENT_APP_QUIT);
}

AnalyticsModule* Analytics::FindModule(AnalyticsModule::Type type) {
    for (auto& [kind, module] : _modules) {
        if (kind == type)
            return module.get();
    }
    return nullptr;
}

void Analytics::SendEvent(const std::string& eventName, const Params& analyticParams) {
    // Events sent too early are dropped, neither queued nor remembered.
    if (!_isInit) {
        LogWarning("Can't send event! Not initialized!");
        return;
    }
    std::string line = "SendEvent: \"" + eventName + "\"";
    if (!analyticParams.empty())
        line += ", params: " + AnalyticExtensions::ToJson(analyticParams);
    Log(line);
    // Room is made before the push, so the list never exceeds its limit: with 50 held, the next
    // event drops the oldest and the size is 50 again.
    if (_recent.size() >= kRecentEvents)
        _recent.pop_front();
    // Recorded before the dispatch, so an event is listed even when every module is disabled or
    // throws.
    _recent.push_back({eventName, analyticParams});
    for (auto& [type, module] : _modules) {
        // The flag is read at each dispatch, so a module switched off during the run is skipped
        // from the next event on.
        if (module->isEnable())
            Guarded(type, "SendEvent", eventName, [&] { module->SendEvent(eventName, analyticParams); });
    }
}

void Analytics::SendEvent(const std::string& eventName) {
    SendEvent(eventName, Params{});
}

void Analytics::SendEvent(const std::string& eventName, const std::string& parameterName,
                          std::int32_t parameterValue) {
    SendEvent(eventName, Params{AnalyticParam(parameterName, parameterValue)});
}

void Analytics::SendEvent(const std::string& eventName, const std::string& parameterName,
                          float parameterValue) {
    SendEvent(eventName, Params{AnalyticParam(parameterName, parameterValue)});
}

void Analytics::SendEvent(const std::string& eventName, const std::string& parameterName,
                          const std::string& parameterValue) {
    SendEvent(eventName, Params{AnalyticParam(parameterName, parameterValue)});
}

// parameterValue must not be null, as a std::string can't be built from a null pointer.
void Analytics::SendEvent(const std::string& eventName, const std::string& parameterName,
                          const char* parameterValue) {
    SendEvent(eventName, parameterName, std::string(parameterValue));
}

// A parameter without a value is sent as the integer 1, which the log shows as "name":1.
void Analytics::SendEvent(const std::string& eventName, const std::string& parameterName) {
    SendEvent(eventName, parameterName, std::int32_t{1});
}

// Before the start this returns without a warning, and a purchase gets neither a log line here nor
// a place among the recent events.
void Analytics::SendPurchase(double _amount, const std::string& _curency, const std::string& _productid,
                             const std::string& _receipt, const std::string& _signature) {
    if (!_isInit)
        return;
    for (auto& [type, module] : _modules) {
        if (module->isEnable())
            Guarded(type, "SendPurchase", {},
                    [&] { module->SendPurchase(_amount, _curency, _productid, _receipt, _signature); });
    }
}

// Goes straight to the Firebase service, past the module, so the module's flag and event cache
// play no part. Without a live instance or a service nothing happens.
void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (analytics && analytics->services.firebase)
        analytics->services.firebase->SetUserProperty(name, value);
}

void Analytics::SendTutorialStart() {
    SendEvent(EVENT_TUTORIAL_START);
}
// The stage is part of the name, not a parameter: stage 3 sends "tutorial_stage_3". Stages sent
// while Firebase still caches therefore don't replace one another.
void Analytics::SendTutorialStage(int stage) {
    SendEvent(std::string(EVENT_TUTORIAL_STAGE) + "_" + std::to_string(stage));
}
void Analytics::SendTutorialComplete() {
    SendEvent(EVENT_TUTORIAL_COMPLETE);
}
void Analytics::SendLevelStart(int level) {
    SendEvent(EVENT_LEVEL_START, PARAM_LEVEL, std::int32_t{level});
}
void Analytics::SendLevelComplete(int level) {
    SendEvent(EVENT_LEVEL_COMPLETE, PARAM_LEVEL, std::int32_t{level});
}
void Analytics::SendLevelLose(int level) {
    SendEvent(EVENT_LEVEL_LOSE, PARAM_LEVEL, std::int32_t{level});
}
// The user property is set first, so the service has the new level before the event is handed to
// it.
void Analytics::SendLevelUp(int level) {
    SetUserProperty(PARAM_LEVEL, std::to_string(level));
    SendEvent(EVENT_LEVEL_UP, PARAM_LEVEL, std::int32_t{level});
}
// Shares its event name with SendLevelComplete and differs only by the added score.
void Analytics::SendLevelCompleteWithScore(int level, int score) {
    SendEvent(EVENT_LEVEL_COMPLETE,
              Params{AnalyticParam(PARAM_LEVEL, level), AnalyticParam(PARAM_SCORE, score)});
}
// One string names both the property and the event: 1200 sets the property high_score to "1200"
// and sends the event high_score with score 1200.
void Analytics::SendHighScore(int high_score) {
    SetUserProperty(PARAM_HIGH_SCORE, std::to_string(high_score));
    SendEvent(PARAM_HIGH_SCORE, PARAM_SCORE, std::int32_t{high_score});
}
void Analytics::SendVirtualCurrencyEarn(const std::string& currency, float value) {
    SendEvent(EVENT_VIRTUAL_CURRENCY_EARN,
              Params{AnalyticParam(PARAM_CURRENCY, currency), AnalyticParam(PARAM_VALUE, value)});
}
void Analytics::SendVirtualCurrencySpend(const std::string& item_name, const std::string& currency,
                                         float value) {
    SendEvent(EVENT_VIRTUAL_CURRENCY_SPEND,
              Params{AnalyticParam(PARAM_ITEM, item_name), AnalyticParam(PARAM_CURRENCY, currency),
                     AnalyticParam(PARAM_VALUE, value)});
}
void Analytics::SendSelectContent(const std::string& item_type, const std::string& item_id,
                                  const std::string& item_name) {
    SendEvent(EVENT_SELECT_CONTENT,
              Params{AnalyticParam(PARAM_ITEM_TYPE, item_type), AnalyticParam(PARAM_ITEM_ID, item_id),
                     AnalyticParam(PARAM_ITEM, item_name)});
}
void Analytics::SendUnlockAchievement(const std::string& id) {
    SendEvent(EVENT_UNLOCK_ACHIEVEMENT, PARAM_ACHIEVEMENT_ID, id);
}
void Analytics::SendUpdateAchievement(const std::string& id, float percent) {
    SendEvent(EVENT_UNLOCK_ACHIEVEMENT,
              Params{AnalyticParam(PARAM_ACHIEVEMENT_ID, id), AnalyticParam(PARAM_VALUE, percent)});
}
void Analytics::SendNotificationOpen(const std::string& id) {
    SendEvent(EVENT_NOTIFICATION_OPEN, PARAM_NOTIFICATION_ID, id);
}
void Analytics::SendNotificationReceive(const std::string& id) {
    SendEvent(EVENT_NOTIFICATION_RECEIVE, PARAM_NOTIFICATION_ID, id);
}
// The product id is the parameter's name, not its value: "coins_10" gives the parameters
// "coins_10":1.
void Analytics::SendTryPurchase(const std::string& productid) {
    SendEvent(EVENT_TRY_PURCHASE, productid, std::int32_t{1});
}

void Analytics::Log(std::string_view message) {
    engine::Log::Info(FormatMessage(message));
}
void Analytics::LogWarning(std::string_view message) {
    engine::Log::Warning(FormatMessage(message));
}
void Analytics::LogError(std::string_view message) {
    engine::Log::Error(FormatMessage(message));
}
// Every line of the three log functions passes through here, so the prefix is the same at each
// level; none of them needs a live instance.
std::string Analytics::FormatMessage(std::string_view message) {
    return "[Analytic] " + std::string(message);
}

}  // namespace NEB::Services
