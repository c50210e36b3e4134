#include "player/TimeHelper.h"

namespace {

TimeHelper::Clock& CurrentClock() {
    static TimeHelper::Clock clock;  // empty: the system clock
    return clock;
}

}  // namespace

std::int64_t TimeHelper::GetUnixTimestamp() {
    const Clock& clock = CurrentClock();
    const auto now = clock ? clock() : std::chrono::system_clock::now();
    // system_clock counts from the Unix epoch; duration_cast truncates the fraction.
    return std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
}

std::string TimeHelper::FilterTime(int timeUnit) {
    // Through 64 bits so that the absolute value of the smallest int does not overflow.
    const std::int64_t value = timeUnit < 0 ? -static_cast<std::int64_t>(timeUnit) : timeUnit;
    std::string text = std::to_string(value);
    return value < 10 ? "0" + text : text;
}

TimeHelper::Clock TimeHelper::SetClock(Clock clock) {
    Clock previous = std::move(CurrentClock());
    CurrentClock() = std::move(clock);
    return previous;
}
