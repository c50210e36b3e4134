#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/notifications/NotificationEnums.h"

namespace engine {
class Texture;
}

namespace NEB::Services::Internal {

// A notification channel (group) as the scene configures it. Registering channels with the device is
// the platform adapter's work; the manager only passes them on.
struct NotificationChannel {
    static constexpr const char* DEFAULT_ID = "Default";

    std::string Id = DEFAULT_ID;
    std::string Name = "Default";
    std::string Description = "Default notification channel";
    bool ShowsBadge = true;
    bool ShowLights = false;
    bool Vibrates = true;
    bool HighPriority = false;
    NotificationStyle Style = NotificationStyle::Popup;
    PrivacyMode Privacy = PrivacyMode::Public;

    NotificationChannel() = default;
    NotificationChannel(std::string id, std::string name, std::string description)
        : Id(std::move(id)), Name(std::move(name)), Description(std::move(description)) {}
    NotificationChannel(std::string id, std::string name, std::string description, NotificationStyle style,
                        bool showsBadge, bool showLights, bool vibrates, bool highPriority,
                        PrivacyMode privacy)
        : Id(std::move(id)),
          Name(std::move(name)),
          Description(std::move(description)),
          ShowsBadge(showsBadge),
          ShowLights(showLights),
          Vibrates(vibrates),
          HighPriority(highPriority),
          Style(style),
          Privacy(privacy) {}

    void Init() {}
    bool IsValid() const { return !Id.empty() && !Name.empty(); }
};

// An icon picture the build packages for the notification service ("icon_small", "icon_large").
// Nothing reads these while the game runs.
struct DrawableResourceData {
    std::string Id;
    NotificationIconType Type = NotificationIconType::SmallIcon;
    std::shared_ptr<engine::Texture> Asset;
};

struct NotificationsSettings {
    std::vector<DrawableResourceData> TrackedResourceAssets;
};

}  // namespace NEB::Services::Internal
