/*
 * Sends events to Firebase once its dependency check has succeeded and caches them until then.
 * Init starts the check, whose result is posted to the main thread, where OnDependencyChecked
 * stores it and replays the cache through SendEvent.
 */
#include "services/analytics/AnalyticsModule_Firebase.h"

#include <algorithm>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "services/analytics/AnalyticExtensions.h"
#include "services/analytics/Analytics.h"

namespace NEB::Services {

// _self is a shared cell holding this module's address; callbacks get a weak reference to it, so a
// late result doesn't keep the module alive or reach a dead one.
AnalyticsModule_Firebase::AnalyticsModule_Firebase(AnalyticsModuleData* data)
    : AnalyticsModule(data), _self(std::make_shared<AnalyticsModule_Firebase*>(this)) {}

AnalyticsModule_Firebase::~AnalyticsModule_Firebase() {
    *_self = nullptr;
}

void AnalyticsModule_Firebase::Init(Analytics& analytics) {
    Analytics::Log("Init - " + TypeName(type()));
    _service = analytics.services.firebase;
    engine::MainThreadQueue* mainThread = analytics.scene().GetSystem<engine::MainThreadQueue>();
    // Without the queue the result could not get back to the main thread, so the check isn't
    // started at all.
    if (!_service || !mainThread) {
        Analytics::LogError("Firebase - no service to check; events stay cached");
        return;
    }
    // Runs on the checking thread: only the hand-over happens there.
    _service->CheckAndFixDependenciesAsync(
        [mainThread, weak = std::weak_ptr<AnalyticsModule_Firebase*>(_self)](sdk::DependencyStatus status) {
            // The weak reference and status are copied, because the outer callback may be over
            // when this runs. The module is looked up only here, on the thread that uses it.
            mainThread->Post([weak, status] {
                if (auto self = weak.lock(); self && *self)
                    (*self)->OnDependencyChecked(status);
            });
        });
}

void AnalyticsModule_Firebase::OnDependencyChecked(sdk::DependencyStatus status) {
    Analytics::Log(std::string("Firebase status = ") + sdk::DependencyStatusName(status));
    // Must be stored before the replay: SendEvent reads it and would otherwise cache the events
    // again.
    _status = status;
    if (status != sdk::DependencyStatus::Available) {
        Analytics::LogError(std::string("Firebase - Could not resolve all Firebase dependencies: ") +
                            sdk::DependencyStatusName(status));
        return;
    }
    std::vector<std::pair<std::string, std::vector<AnalyticParam>>> cached;
    // The swap empties the cache first, so the loop walks a local list that SendEvent can't
    // change.
    cached.swap(_eventsCache);
    for (const auto& [name, params] : cached) {
        Analytics::Log("Firebase - SendEvent Cached event: " + name);
        SendEvent(name, params);
    }
}

void AnalyticsModule_Firebase::SendEvent(const std::string& eventName,
                                         const std::vector<AnalyticParam>& analyticParams) {
    // A disabled module drops events instead of caching them, and this also holds for cached ones
    // if it is disabled when the replay comes.
    if (!isEnable())
        return;
    if (!IsDependency()) {
        Analytics::LogWarning("Firebase - Cached event: " + eventName);
        // With A and B cached, a second A removes the first and is appended, leaving B, A.
        std::erase_if(_eventsCache, [&](const auto& entry) { return entry.first == eventName; });
        _eventsCache.emplace_back(eventName, analyticParams);
        return;
    }
    if (!_service)
        return;
    if (analyticParams.empty())
        _service->LogEvent(eventName);
    else
        _service->LogEvent(eventName, AnalyticExtensions::ToParameters(analyticParams));
}

}  // namespace NEB::Services
