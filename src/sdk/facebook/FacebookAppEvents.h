#pragma once

#include <optional>
#include <string>

#include "sdk/analytics/EventValue.h"

namespace sdk {

// Facebook app events, as the game uses them.
class IFacebookAppEvents {
  public:
    virtual ~IFacebookAppEvents() = default;
    // Starts initialising; IsInitialized() turns true later (on the main thread).
    virtual void Init() = 0;
    virtual bool IsInitialized() const = 0;
    // Parameters hold integers, floats or texts.
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const EventParams& params) = 0;
    virtual void LogPurchase(float amount, const std::string& currency, const EventParams& params) = 0;
};

}  // namespace sdk
