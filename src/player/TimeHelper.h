#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// Time helpers of the player record. The wall clock is read only through the clock function, which
// tests replace.
class TimeHelper {
  public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // The current UTC time in whole seconds since 1970-01-01T00:00:00Z, fractions truncated.
    static std::int64_t GetUnixTimestamp();

    // The absolute value of `timeUnit` in decimal, at least two digits: 3 -> "03", -3 -> "03",
    // 10 -> "10", 123 -> "123".
    static std::string FilterTime(int timeUnit);

    // Replaces the clock (an empty function restores the system clock); returns the previous one.
    static Clock SetClock(Clock clock);
};

// Installs a clock for the lifetime of the object and puts the previous one back afterwards.
class ScopedTimeHelperClock {
  public:
    explicit ScopedTimeHelperClock(TimeHelper::Clock clock)
        : _previous(TimeHelper::SetClock(std::move(clock))) {}
    ~ScopedTimeHelperClock() { TimeHelper::SetClock(std::move(_previous)); }
    ScopedTimeHelperClock(const ScopedTimeHelperClock&) = delete;
    ScopedTimeHelperClock& operator=(const ScopedTimeHelperClock&) = delete;

  private:
    TimeHelper::Clock _previous;
};
