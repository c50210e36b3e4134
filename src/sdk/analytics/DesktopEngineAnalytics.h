#pragma once

#include "sdk/analytics/EngineAnalytics.h"
#include "sdk/analytics/RecordedService.h"

namespace sdk {

// The framework's analytics service on the desktop: lines of the "engine" outbox,
// {"type":"custom_event","name":..,"params":{..}|null} and {"type":"transaction","productId":..,
// "amount":..,"currency":..,"receipt":..,"signature":..}.
class DesktopEngineAnalytics : public IEngineAnalytics, public RecordedService {
  public:
    using RecordedService::RecordedService;

    void CustomEvent(const std::string& name) override;
    void CustomEvent(const std::string& name, const EventParams& params) override;
    void Transaction(const std::string& productId, double amount, const std::string& currency,
                     const std::string& receipt, const std::string& signature) override;
};

}  // namespace sdk
