/*
 * Writes app events and purchases as outbox lines and imitates an asynchronous start, in which
 * Init posts a task that sets a shared flag. Logging does not look at that flag, so events are
 * recorded before initialisation too.
 */
#include "sdk/facebook/DesktopFacebookAppEvents.h"

#include "engine/core/MainThreadQueue.h"

namespace sdk {

DesktopFacebookAppEvents::DesktopFacebookAppEvents(AnalyticsOutbox* outbox,
                                                   engine::MainThreadQueue* mainThread)
    : RecordedService(outbox), _mainThread(mainThread) {}

void DesktopFacebookAppEvents::Init() {
    if (!_mainThread) {
        *_initialized = true;
        return;
    }
    // The task holds a weak pointer instead of this, so if the service is destroyed before the
    // queue runs, the task finds nothing to set.
    _mainThread->Post([weak = std::weak_ptr<bool>(_initialized)] {
        if (auto initialized = weak.lock())
            *initialized = true;
    });
}

void DesktopFacebookAppEvents::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                           const EventParams& params) {
    // An absent sum is written as null and a sum of zero as 0.0, so the two stay apart.
    Record([name, valueToSum, params] {
        return nlohmann::ordered_json{{"type", "app_event"},
                                      {"name", name},
                                      {"valueToSum", valueToSum ? FloatJson(*valueToSum) : nullptr},
                                      {"params", ToJson(params)}};
    });
}

void DesktopFacebookAppEvents::LogPurchase(float amount, const std::string& currency,
                                           const EventParams& params) {
    // Record's default isEvent applies, so purchases raise delivered() just as events do.
    Record([amount, currency, params] {
        return nlohmann::ordered_json{{"type", "purchase"},
                                      {"amount", FloatJson(amount)},
                                      {"currency", currency},
                                      {"params", ToJson(params)}};
    });
}

}  // namespace sdk
