#pragma once

#include <string>

#include "sdk/analytics/EventValue.h"

namespace sdk {

// The framework's own analytics service: custom events and store transactions.
class IEngineAnalytics {
  public:
    virtual ~IEngineAnalytics() = default;
    virtual void CustomEvent(const std::string& name) = 0;
    virtual void CustomEvent(const std::string& name, const EventParams& params) = 0;
    virtual void Transaction(const std::string& productId, double amount, const std::string& currency,
                             const std::string& receipt, const std::string& signature) = 0;
};

}  // namespace sdk
