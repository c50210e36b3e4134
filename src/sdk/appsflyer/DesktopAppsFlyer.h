#pragma once

#include <memory>

#include "sdk/analytics/RecordedService.h"
#include "sdk/appsflyer/AppsFlyer.h"

namespace engine {
class MainThreadQueue;
}

namespace sdk {

// AppsFlyer on the desktop: in-app events are lines of the "appsflyer" outbox,
// {"type":"in_app_event","name":..,"values":{"k":"v",..}}. Init checks the key's shape (22 letters and
// digits) and that an app id is given, warning without ever writing either; a start reports an organic
// install to the receiver at the start of the next frame. The key and app id are never recorded.
class DesktopAppsFlyer : public IAppsFlyer, public RecordedService {
  public:
    DesktopAppsFlyer(AnalyticsOutbox* outbox, engine::MainThreadQueue* mainThread);

    void SetIsDebug(bool debug) override { _debug = debug; }
    void InitSDK(const std::string& devKey, const std::string& appId,
                 IAppsFlyerConversionData* receiver) override;
    void StartSDK() override;
    void SendEvent(const std::string& name, const AppsFlyerValues& values) override;
    void AFLog(const std::string& method, const std::string& text) override;

    bool initialized() const { return _initialized; }
    bool started() const { return _started; }
    bool debug() const { return _debug; }

    static bool IsDevKeyShape(const std::string& key);

  private:
    engine::MainThreadQueue* _mainThread;
    // Shared with callbacks waiting in the main-thread queue, which skip it once the service is gone.
    std::shared_ptr<IAppsFlyerConversionData*> _receiver =
        std::make_shared<IAppsFlyerConversionData*>(nullptr);
    bool _debug = false;
    bool _initialized = false;
    bool _started = false;
};

}  // namespace sdk
