#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sdk/firebase/FirebaseAnalytics.h"
#include "services/analytics/AnalyticsModule.h"

namespace NEB::Services {

// Firebase Analytics. Events wait in _eventsCache until the dependency check reports Available, then
// go out in the order cached; with any other outcome they stay cached for the rest of the run.
//
// The check completes on a worker thread; its result is handed to the main thread (the scene's
// MainThreadQueue), so the status and the cache are only ever touched there, and the cached events
// reach Firebase before any later event. Two events of one name while holding: the later one is kept,
// at its own place in the order.
class AnalyticsModule_Firebase : public AnalyticsModule {
  public:
    explicit AnalyticsModule_Firebase(AnalyticsModuleData* data);
    ~AnalyticsModule_Firebase() override;

    void Init(Analytics& analytics) override;
    bool IsIntegrated() override { return true; }
    void SendEvent(const std::string& eventName, const std::vector<AnalyticParam>& analyticParams) override;
    void SendPurchase(double /*_amount*/, const std::string& /*_curency*/, const std::string& /*_productid*/,
                      const std::string& /*_receipt*/, const std::string& /*_signature*/) override {}

    bool IsDependency() const { return _status == sdk::DependencyStatus::Available; }
    sdk::DependencyStatus status() const { return _status; }
    const std::vector<std::pair<std::string, std::vector<AnalyticParam>>>& eventsCache() const {
        return _eventsCache;
    }

  private:
    void OnDependencyChecked(sdk::DependencyStatus status);

    sdk::DependencyStatus _status = sdk::DependencyStatus::UnavailableOther;
    std::vector<std::pair<std::string, std::vector<AnalyticParam>>> _eventsCache;  // in insertion order
    sdk::IFirebaseAnalytics* _service = nullptr;
    // What the handed-over completion reaches; cleared when the module goes.
    std::shared_ptr<AnalyticsModule_Firebase*> _self;
};

}  // namespace NEB::Services
