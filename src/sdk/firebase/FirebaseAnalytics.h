#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/analytics/EventValue.h"

namespace sdk {

// The Firebase platform's dependency status, names as the platform spells them.
enum class DependencyStatus : std::int32_t {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavilableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdaterequired = 5,
    UnavailableUpdating = 6,
    UnavailableOther = 7,
};
const char* DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name);

// Firebase Analytics, as the game uses it.
class IFirebaseAnalytics {
  public:
    virtual ~IFirebaseAnalytics() = default;
    // Checks (and where it can, fixes) what Firebase needs. Completes later ON A WORKER THREAD, as the
    // real platform does: the receiver must hand the result over to the main thread itself.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // Parameters hold 64-bit integers, doubles or texts.
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const EventParams& params) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace sdk
