/*
 * Checks how a notification template turns its days, hours, minutes and seconds into a text, a
 * delivery time and a verdict on validity, and also the decoding of emoji escapes and the choice
 * of a new id. The same four numbers are a delay from now for TimeSpan, but a day offset plus a
 * time of day for SpecificTime. No app or running clock is needed, since the current time is
 * passed in as an argument.
 */
#include <gtest/gtest.h>

#include "services/notifications/NotificationData.h"
#include "services/notifications/NotificationsManager.h"

using NEB::Services::Internal::DeliveryType;
using NEB::Services::Internal::LocalDateTime;
using NEB::Services::Internal::NotificationData;
using NEB::Services::Internal::TriggerType;

namespace {

// The id and title are valid here, so IsValid() on the result depends only on the type and the
// four numbers.
NotificationData Template(DeliveryType type, int days, int hours, int minutes, int seconds) {
    return NotificationData(TriggerType::Manual, 1, "t", "Title", "Body", type, days, hours, minutes,
                            seconds);
}

// Texts are compared to the last space, including the leading or double ones left where days or
// hours are zero. Zero days and hours drop out, while minutes and seconds stay with two digits: 5
// gives "05 minutes", 1 gives "01 minute".
TEST(NotificationDataTest, DeliveryStringsFollowTheNinePieces) {
    const struct {
        DeliveryType type;
        int d, h, m, s;
        const char* text;
    } cases[] = {
        {DeliveryType::TimeSpan, 1, 2, 5, 0, "after 1 day and 2 hours 05 minutes 00 seconds"},
        {DeliveryType::TimeSpan, 0, 1, 0, 0, " after 1 hour 00 minutes 00 seconds"},
        {DeliveryType::TimeSpan, 3, 0, 1, 1, "after 3 days and  01 minute 01 second"},
        {DeliveryType::TimeSpan, 0, 0, 45, 30, " after  45 minutes 30 seconds"},
        {DeliveryType::SpecificTime, 0, 9, 30, 0, " in 9 hours 30 minutes 00 seconds"},
        {DeliveryType::SpecificTime, 2, 20, 0, 10, "after 2 days in 20 hours 00 minutes 10 seconds"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Template(c.type, c.d, c.h, c.m, c.s).GetDeliveryString(), c.text);
    // The delivery string goes in unchanged, so its leading space follows "time=".
    EXPECT_EQ(Template(DeliveryType::TimeSpan, 0, 1, 0, 0).ToString(),
              "Notification t (id=1, title=Title, time= after 1 hour 00 minutes 00 seconds)");
}

TEST(NotificationDataTest, DeliveryTimes) {
    const LocalDateTime eight = LocalDateTime::FromParts(2026, 12, 31, 8, 0, 0);
    const LocalDateTime ten = LocalDateTime::FromParts(2026, 12, 31, 10, 0, 0);
    const LocalDateTime nineThirty = LocalDateTime::FromParts(2026, 12, 31, 9, 30, 0);
    const NotificationData daily = Template(DeliveryType::SpecificTime, 0, 9, 30, 0);
    EXPECT_EQ(daily.GetDeliveryTime(eight), nineThirty);
    EXPECT_EQ(daily.GetDeliveryTime(ten), nineThirty);  // in the past, as configured
    // With days, the date moves on (here across the year's end) and the time of day is set.
    EXPECT_EQ(Template(DeliveryType::SpecificTime, 1, 9, 30, 0).GetDeliveryTime(ten).ToString(),
              "2027-01-01 09:30:00");
    // A delay is added to the current time: 10:00:00 plus one day and 2:05:07 is 12:05:07 on the
    // next day.
    EXPECT_EQ(Template(DeliveryType::TimeSpan, 1, 2, 5, 7).GetDeliveryTime(ten).ToString(),
              "2027-01-01 12:05:07");
    // Ticks are 100 ns long and count from the first day of year 1. The value below is 730119 days
    // of 864000000000 ticks.
    EXPECT_EQ(LocalDateTime::FromParts(1, 1, 1).ticks, 0);
    EXPECT_EQ(LocalDateTime::FromParts(2000, 1, 1).ticks, 630822816000000000);  // a known tick count
}

TEST(NotificationDataTest, IsValid) {
    // One second is the shortest valid delay in whole seconds. Each copy below then breaks a
    // single rule.
    NotificationData ok = Template(DeliveryType::TimeSpan, 0, 0, 0, 1);
    EXPECT_TRUE(ok.IsValid());
    NotificationData noId = ok;
    // Zero counts as no id.
    noId.Id = 0;
    NotificationData noTitle = ok;
    noTitle.Title.clear();
    EXPECT_FALSE(noId.IsValid());
    EXPECT_FALSE(noTitle.IsValid());
    EXPECT_FALSE(Template(DeliveryType::TimeSpan, 0, 0, 0, 0).IsValid());
    // A time of day must be one a clock shows; the delay form may run over.
    EXPECT_TRUE(Template(DeliveryType::SpecificTime, 0, 23, 59, 59).IsValid());
    EXPECT_FALSE(Template(DeliveryType::SpecificTime, 0, 24, 0, 0).IsValid());
    EXPECT_FALSE(Template(DeliveryType::SpecificTime, 0, 9, 60, 0).IsValid());
    EXPECT_FALSE(Template(DeliveryType::SpecificTime, 0, 9, 0, 60).IsValid());
    EXPECT_TRUE(Template(DeliveryType::TimeSpan, 0, 24, 60, 60).IsValid());
}

// Each "U+" followed by hex digits becomes the UTF-8 bytes of that code point. The digits end at
// the first character that is not one: in "U+41U+263a!" the second U closes the first match,
// giving "A", and 263A becomes E2 98 BA. The prefix must be a capital U.
TEST(NotificationDataTest, EncodeEmoji) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"U+1F600", "\xF0\x9F\x98\x80"},                     // two UTF-16 units, one code point
        {"Hi U+41U+263a!", "Hi A\xE2\x98\xBA!"},             // several matches, either case of digit
        {"U+ and U+", "U+ and U+"},                          // no digits: no match
        {"U+D800 U+110000", "U+D800 U+110000"},              // no Unicode scalar: left as it stands
        {"U+FFFFFFFFFFFFFFFFFF1", "U+FFFFFFFFFFFFFFFFFF1"},  // far too large, no overflow
        {"u+41 U+0041", "u+41 A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NotificationData::EncodeEmoji(c.in), c.out) << c.in;
}

TEST(NotificationDataTest, GetNewIdStartsFromTheSmallestInteger) {
    NEB::Services::NotificationsManager manager;
    // The search for the largest id begins at -2147483648 and the result is one more, so no
    // templates give -2147483647.
    EXPECT_EQ(manager.GetNewID(), -2147483647);
    // Unsorted on purpose: the largest id, 9, decides, and the gaps below it are not filled.
    manager.samplesNotifications = {NotificationData(4), NotificationData(9), NotificationData(2)};
    EXPECT_EQ(manager.GetNewID(), 10);
}

}  // namespace
