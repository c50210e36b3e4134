#pragma once

#include <memory>

#include "sdk/analytics/RecordedService.h"
#include "sdk/facebook/FacebookAppEvents.h"

namespace engine {
class MainThreadQueue;
}

namespace sdk {

// Facebook app events on the desktop: lines of the "facebook" outbox, {"type":"app_event","name":..,
// "valueToSum":..|null,"params":{..}} and {"type":"purchase","amount":..,"currency":..,"params":{..}}.
// Init completes at the start of the next frame (through the main-thread queue), like the platform's
// own asynchronous start; without a queue it completes at once.
class DesktopFacebookAppEvents : public IFacebookAppEvents, public RecordedService {
  public:
    DesktopFacebookAppEvents(AnalyticsOutbox* outbox, engine::MainThreadQueue* mainThread);

    void Init() override;
    bool IsInitialized() const override { return *_initialized; }
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const EventParams& params) override;
    void LogPurchase(float amount, const std::string& currency, const EventParams& params) override;

  private:
    engine::MainThreadQueue* _mainThread;
    std::shared_ptr<bool> _initialized = std::make_shared<bool>(false);
};

}  // namespace sdk
