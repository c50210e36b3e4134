/*
 * Checks the two-digit padding of time units and the Unix timestamp read through a replaceable
 * clock. A scoped object installs a lambda as the clock, so the expected seconds are exact and do
 * not depend on the real time. Scopes nest, and leaving one brings back the clock that was in
 * force before it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "player/TimeHelper.h"

namespace {

using namespace std::chrono;

TEST(TimeHelperTest, FilterTimePadsTheAbsoluteValueToTwoDigits) {
    struct Case {
        int unit;
        const char* text;
    };
    // The absolute value of INT_MIN is one more than INT_MAX, so negating it as an int would
    // overflow.
    const Case cases[] = {{-3, "03"},
                          {0, "00"},
                          {9, "09"},
                          {10, "10"},
                          {-10, "10"},
                          {59, "59"},
                          {123, "123"},
                          {INT_MAX, "2147483647"},
                          {INT_MIN, "2147483648"}};
    for (const Case& c : cases)
        EXPECT_EQ(TimeHelper::FilterTime(c.unit), c.text) << c.unit;
}

// The explicit cast is needed because the tick length of system_clock differs between standard
// libraries.
system_clock::time_point At(milliseconds sinceEpoch) {
    return system_clock::time_point(duration_cast<system_clock::duration>(sinceEpoch));
}

TEST(TimeHelperTest, UnixTimestampTruncatesToWholeSecondsOfTheInjectedClock) {
    milliseconds now{1700000000999};
    // Captures now by reference, so each later assignment moves the clock.
    ScopedTimeHelperClock clock([&] { return At(now); });
    EXPECT_EQ(TimeHelper::GetUnixTimestamp(), 1700000000);
    now = milliseconds{0};
    EXPECT_EQ(TimeHelper::GetUnixTimestamp(), 0);
    // 4102444800 seconds is past the 32-bit signed limit of 2147483647.
    now = milliseconds{4102444800000};
    EXPECT_EQ(TimeHelper::GetUnixTimestamp(), 4102444800);
}

TEST(TimeHelperTest, ScopedClockPutsThePreviousClockBack) {
    ScopedTimeHelperClock outer([] { return At(seconds{5}); });
    {
        ScopedTimeHelperClock inner([] { return At(seconds{7}); });
        EXPECT_EQ(TimeHelper::GetUnixTimestamp(), 7);
    }
    EXPECT_EQ(TimeHelper::GetUnixTimestamp(), 5);
}

}  // namespace
