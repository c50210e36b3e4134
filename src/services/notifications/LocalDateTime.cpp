/*
 * Converts between calendar parts and a single tick count, with std::chrono doing the calendar
 * arithmetic. FromParts and ToParts are the two directions; ToString and SystemLocalNow build on
 * them. No time zone enters except in SystemLocalNow, which reads the local clock.
 */
#include "services/notifications/LocalDateTime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace NEB::Services::Internal {
namespace {

using namespace std::chrono;

constexpr sys_days kEpoch = sys_days(year{1} / January / 1);

}  // namespace

LocalDateTime LocalDateTime::FromParts(int y, int mo, int d, int h, int mi, int s) {
    const sys_days day = sys_days(year{y} / month{static_cast<unsigned>(mo)} / static_cast<unsigned>(d));
    const std::int64_t days = (day - kEpoch).count();
    const std::int64_t seconds = static_cast<std::int64_t>(h) * 3600 + static_cast<std::int64_t>(mi) * 60 + s;
    // Tick 0 is 0001-01-01 00:00:00, so 0001-01-02 00:00:01 gives 864,000,000,000 + 10,000,000 =
    // 864,010,000,000.
    return {days * kTicksPerDay + seconds * kTicksPerSecond};
}

LocalDateTime::Parts LocalDateTime::ToParts() const {
    std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    // Division rounds toward zero, so a negative count needs a borrowed day: tick -1 becomes day
    // -1 with 23:59:59, not day 0 with a negative time.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    const year_month_day ymd{kEpoch + std::chrono::days{days}};
    // Fractions of a second are dropped here, so a trip through Parts keeps whole seconds only.
    const std::int64_t secs = rest / kTicksPerSecond;
    Parts p;
    p.year = static_cast<int>(ymd.year());
    p.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    p.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    p.hour = static_cast<int>(secs / 3600);
    p.minute = static_cast<int>(secs / 60 % 60);
    p.second = static_cast<int>(secs % 60);
    return p;
}

LocalDateTime LocalDateTime::AddSeconds(double seconds) const {
    // Rounded to the nearest tick: 0.5 seconds adds 5,000,000.
    return {ticks + static_cast<std::int64_t>(std::llround(seconds * kTicksPerSecond))};
}

std::string LocalDateTime::ToString() const {
    const Parts p = ToParts();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return text;
}

LocalDateTime SystemLocalNow() {
    const auto now = system_clock::now();
    const std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // Taken from the same reading as the calendar parts, since std::tm has no fraction of a
    // second.
    const auto sub = duration_cast<microseconds>(now.time_since_epoch()) % seconds{1};
    // std::tm counts years from 1900 and months from 0.
    LocalDateTime at = LocalDateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                local.tm_hour, local.tm_min, local.tm_sec);
    // One microsecond is ten ticks: 250,000 microseconds add 2,500,000.
    at.ticks += sub.count() * 10;
    return at;
}

}  // namespace NEB::Services::Internal
