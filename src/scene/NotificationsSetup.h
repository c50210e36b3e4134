#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "services/notifications/NotificationChannel.h"
#include "services/notifications/NotificationData.h"

namespace engine {
class Runtime;
}
namespace NEB::Services {
class NotificationsManager;
}
namespace NEB::Services::Internal {
class DesktopNotifyPlatform;
}
class GameController;
class ProgressManager;

// The scene inputs of local notifications: the channel and the templates, with their texts' term keys.
struct NotificationsSceneSettings {
    static constexpr int kComeBackId = 1;  // manual: sent when a deal starts, cancelled when it is won
    static constexpr int kDailyId = 2;     // automatic: sent again on every return
    std::vector<NEB::Services::Internal::NotificationChannel> channels;
    std::vector<NEB::Services::Internal::NotificationData> templates;  // Title and Body hold term keys
};
NotificationsSceneSettings MakeNotificationsSettings();

struct NotificationsObjects {
    NEB::Services::NotificationsManager* manager = nullptr;
    NEB::Services::Internal::DesktopNotifyPlatform* desktop = nullptr;  // with --notifications desktop
};

// The manager with the translated templates, the store file in the data folder and a clock that is the
// local time at launch moved on by the run's real time. With --notifications desktop it gets the
// desktop adapter, unless there is no session bus (one log line; the manager then runs without one).
// A game controller, when given, sends the come-back reminder as a deal starts; the progress manager
// cancels it when the game is won.
NotificationsObjects BuildNotifications(engine::Runtime& rt, const NotificationsSceneSettings& settings,
                                        GameController* gameController = nullptr,
                                        ProgressManager* progress = nullptr);

// {"notifications":{"initialized":..,"adapter":"none"|"desktop"|..,"pending":[{"id","title",
//  "deliveryTime","scheduled","badge"}]}}
nlohmann::json NotificationsState(const NotificationsObjects& objects);
