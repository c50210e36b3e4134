#pragma once

#include <cstdint>

namespace NEB::Services::Internal {

// When a template is sent: only on request, or again every time the application comes back.
enum class TriggerType : std::int32_t { Manual = 0, Automatic = 1 };
// How a template's Days..Seconds are read: a delay from now, or a time of day.
enum class DeliveryType : std::int32_t { TimeSpan = 0, SpecificTime = 2 };
// The Android notification importance levels.
enum class NotificationStyle : std::int32_t { None = 0, NoSound = 2, Default = 3, Popup = 4 };
// The Android lock-screen visibility values.
enum class PrivacyMode : std::int32_t { Secret = -1, Private = 0, Public = 1 };
enum class NotificationIconType : std::int32_t { SmallIcon = 0, LargeIcon = 1 };

}  // namespace NEB::Services::Internal
