#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "services/notifications/LocalDateTime.h"
#include "services/notifications/NotificationEnums.h"

namespace NEB::Services::Internal {

// A notification template configured in the scene: title, body, channel, icons and either a delay
// (TimeSpan) or a time of day (SpecificTime), read from Days..Seconds.
struct NotificationData {
    std::string Name = "Notification";
    std::string ChannelID = "Default";
    std::int32_t Id = 0;
    std::string nameID;
    TriggerType Type = TriggerType::Manual;
    std::string Title;
    std::string Body;
    std::string Subtitle;  // kept in the record; the manager does not pass it on
    std::string SmallIcon = "icon_small";
    std::string LargeIcon = "icon_large";
    bool Reschedule = false;  // configuration only: the manager derives rescheduling from Type
    DeliveryType deliveryType = DeliveryType::TimeSpan;
    std::int32_t Days = 0;
    std::int32_t Hours = 0;
    std::int32_t Minutes = 0;
    std::int32_t Seconds = 0;

    NotificationData() = default;
    explicit NotificationData(std::int32_t _id) : Id(_id) {}
    NotificationData(TriggerType _type, std::int32_t _id, std::string _nameID, std::string _title,
                     std::string _body, DeliveryType _deliveryType, std::int32_t _days, std::int32_t _hours,
                     std::int32_t _minutes, std::int32_t _seconds);

    // TimeSpan: now plus the delay. SpecificTime: the date of now (plus Days when Days > 0) at
    // Hours:Minutes:Seconds, which may lie in the past.
    LocalDateTime GetDeliveryTime(LocalDateTime now) const;
    // Describes the delay, e.g. "after 1 day and 2 hours 05 minutes 00 seconds".
    std::string GetDeliveryString() const;
    // "Notification {nameID} (id={Id}, title={Title}, time={GetDeliveryString()})".
    std::string ToString() const;
    // A positive id, a title, a delay that is not zero, and for a time of day a real clock time.
    bool IsValid() const;
    // For SpecificTime: Hours 0..23, Minutes and Seconds 0..59. Always true for TimeSpan.
    bool HasValidClockTime() const;

    // Replaces every "U+<hex digits>" by that code point in UTF-8. A match naming no Unicode scalar value
    // (a surrogate, or above U+10FFFF) is left as it stands.
    static std::string EncodeEmoji(std::string_view text);
};

}  // namespace NEB::Services::Internal
