#pragma once

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "sdk/analytics/RecordedService.h"
#include "sdk/firebase/FirebaseAnalytics.h"

namespace sdk {

// Firebase Analytics on the desktop: every event and user property is a line of the "firebase" outbox,
// {"type":"event","name":..,"params":{..}} (64-bit integers, doubles and texts as JSON integers, numbers
// and strings) or {"type":"user_property","name":..,"value":..}. The dependency check answers `outcome`
// (--firebase-status) from a worker thread after checkDelay.
class DesktopFirebaseAnalytics : public IFirebaseAnalytics, public RecordedService {
  public:
    DesktopFirebaseAnalytics(AnalyticsOutbox* outbox, DependencyStatus outcome,
                             std::chrono::milliseconds checkDelay = std::chrono::milliseconds(100));
    ~DesktopFirebaseAnalytics() override;  // waits for checks still running

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const EventParams& params) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

  private:
    DependencyStatus _outcome;
    std::chrono::milliseconds _checkDelay;
    std::vector<std::thread> _checks;
};

}  // namespace sdk
