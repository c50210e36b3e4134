/*
 * Writes each analytics call as a JSON record through the base class's Record, and plays the
 * dependency check with a sleeping thread that reports a fixed outcome. The status names are
 * looked up by enum value in one direction and by text in the other, from one table.
 */
#include "sdk/firebase/DesktopFirebaseAnalytics.h"

#include <array>

namespace sdk {
namespace {

// Indexed by the enum's numeric value, so the order here must follow DependencyStatus, and each
// spelling is what DependencyStatusFromName matches exactly.
constexpr std::array<const char*, 8> kStatusNames = {
    "Available",           "UnavailableDisabled",   "UnavailableInvalid",
    "UnavilableMissing",   "UnavailablePermission", "UnavailableUpdaterequired",
    "UnavailableUpdating", "UnavailableOther",
};

}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    // A negative value wraps to a huge index, so -1 fails the bounds test and reads as
    // "UnavailableOther".
    const auto index = static_cast<std::size_t>(status);
    return index < kStatusNames.size() ? kStatusNames[index] : "UnavailableOther";
}

std::optional<DependencyStatus> DependencyStatusFromName(std::string_view name) {
    for (std::size_t i = 0; i < kStatusNames.size(); ++i) {
        if (name == kStatusNames[i])
            return static_cast<DependencyStatus>(i);
    }
    return std::nullopt;
}

DesktopFirebaseAnalytics::DesktopFirebaseAnalytics(AnalyticsOutbox* outbox, DependencyStatus outcome,
                                                   std::chrono::milliseconds checkDelay)
    : RecordedService(outbox), _outcome(outcome), _checkDelay(checkDelay) {}

DesktopFirebaseAnalytics::~DesktopFirebaseAnalytics() {
    // Destroying a joinable std::thread would terminate the program, so even finished checks are
    // joined here.
    for (std::thread& t : _checks)
        t.join();
}

void DesktopFirebaseAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    // The thread works on copies and never touches this object.
    _checks.emplace_back([done = std::move(done), outcome = _outcome, delay = _checkDelay] {
        std::this_thread::sleep_for(delay);
        if (done)
            done(outcome);
    });
}

void DesktopFirebaseAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void DesktopFirebaseAnalytics::LogEvent(const std::string& name, const EventParams& params) {
    Record([name, params] {
        return nlohmann::ordered_json{{"type", "event"}, {"name", name}, {"params", ToJson(params)}};
    });
}

void DesktopFirebaseAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Record(
        [name, value] {
            return nlohmann::ordered_json{{"type", "user_property"}, {"name", name}, {"value", value}};
        },
        false);
}

}  // namespace sdk
