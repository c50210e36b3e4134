#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>

// A date and time of the local wall clock, held as ticks: 100-nanosecond units since 0001-01-01
// 00:00:00, with no zone offset (the form the notification store file keeps).
namespace NEB::Services::Internal {

struct LocalDateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;
    // 9999-12-31 23:59:59.9999999, the last representable instant.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    std::int64_t ticks = 0;

    struct Parts {
        int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    };
    // Date parts must name a real day; hour, minute and second may run over (25 h is the next day).
    static LocalDateTime FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                   int second = 0);
    Parts ToParts() const;

    LocalDateTime AddSeconds(double seconds) const;
    LocalDateTime AddDays(int days) const { return {ticks + days * kTicksPerDay}; }
    // Seconds from `earlier` to this one.
    double SecondsSince(LocalDateTime earlier) const {
        return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond;
    }
    static bool ValidTicks(std::int64_t ticks) { return ticks >= 0 && ticks <= kMaxTicks; }

    // "YYYY-MM-DD hh:mm:ss".
    std::string ToString() const;

    auto operator<=>(const LocalDateTime&) const = default;
};

// Where "now" comes from; the scene gives the manager one, tests fix it.
using LocalClock = std::function<LocalDateTime()>;

// The computer's local time now.
LocalDateTime SystemLocalNow();

}  // namespace NEB::Services::Internal
