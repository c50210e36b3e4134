#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "services/notifications/LocalDateTime.h"

namespace NEB::Services::Internal {

// A live notification object, as a platform adapter creates it and the store file saves it. Group is
// the channel identifier; Reschedule marks a notification that is saved and restored across trips to
// the background. Scheduled is the adapter's to tell: true once the device holds it as scheduled.
class INotification {
  public:
    virtual ~INotification() = default;

    std::optional<std::int32_t> Id;
    std::string Title;
    std::string Body;
    std::string Subtitle;
    std::string Group;
    std::optional<std::int32_t> BadgeNumber;
    std::optional<LocalDateTime> DeliveryTime;
    bool Reschedule = false;
    std::string SmallIcon;
    std::string LargeIcon;

    virtual bool Scheduled() const = 0;

    // "id=7 title=Hi time=2026-12-25 09:30:00 scheduled=false" (for log lines).
    std::string ToString() const;
};

}  // namespace NEB::Services::Internal
