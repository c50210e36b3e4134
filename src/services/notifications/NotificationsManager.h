#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "services/notifications/INotifyPlatform.h"
#include "services/notifications/NotificationChannel.h"
#include "services/notifications/NotificationData.h"
#include "services/notifications/Serializer.h"

namespace NEB::Services {

// Schedules local notifications from the scene's templates and keeps them right across the
// application's trips to the background. Pending notifications live in memory while the application
// is in the foreground (dropped, with OnNotificationExpired, once their time passes); going to the
// background hands them to the device, numbers their badges and saves the manual ones to
// "notifications.bin"; coming back cancels and dismisses everything, restores the saved ones and
// re-sends the automatic templates.
//
// All device work goes through the platform adapter in _core. Without one the manager only marks
// itself initialised and every other operation returns at once (the game's default).
class NotificationsManager : public engine::Component {
  public:
    using INotification = Internal::INotification;
    using NotificationRef = Internal::NotificationRef;

    static constexpr double MIN_NOTIFY_TIME = 2;      // seconds: nearer than this at background, dropped
    static constexpr float UPDATE_DELTA_TIME = 0.5f;  // seconds between two expiry checks
    static constexpr const char* SAVE_FILE = "notifications.bin";
    static constexpr const char* SMALL_ICON_ID = "icon_small";
    static constexpr const char* LARGE_ICON_ID = "icon_large";
    // When true, the diagnostic "[Notification] ..." lines are written.
    static inline bool IsDebug = false;

    Internal::INotifyPlatform* _core = nullptr;  // the platform adapter; none by default
    std::unique_ptr<Internal::Serializer> _serializer;
    bool InForeground = false;
    bool Initialized = false;
    Internal::NotificationsSettings engineNotificationSettings;  // for the build; not read at run time
    std::vector<Internal::DrawableResourceData> SmallIcons, LargeIcons;
    std::vector<Internal::NotificationChannel> channels;
    std::vector<Internal::NotificationData> samplesNotifications;
    std::vector<NotificationRef> PendingNotifications;  // insertion order, one entry per Id

    engine::Event<NotificationRef> OnNotificationResieved;  // delivered while in the foreground
    engine::Event<NotificationRef> OnNotificationExpired;   // its time passed while in the foreground

    // A notification opened the application / arrived while in the foreground (its id in decimal, empty
    // without one); the same goes to the analytics facade.
    engine::Event<const std::string&> OnNotificationOpenReport;
    engine::Event<const std::string&> OnNotificationReceiveReport;

    // Scene inputs: the folder of the store file, and where "now" comes from (the local wall clock when
    // unset).
    std::filesystem::path persistentDataPath;
    Internal::LocalClock clock;

    void Initialize(const std::vector<Internal::NotificationChannel>& channels);
    NotificationRef CreateNotification();
    NotificationRef ScheduleNotification(NotificationRef _notification);
    void SendNotification(std::int32_t id, const std::string& title, const std::string& body,
                          Internal::LocalDateTime deliveryTime, std::optional<std::int32_t> badgeNumber = {},
                          bool reschedule = false, const std::string& channelId = {},
                          const std::optional<std::string>& smallIcon = {},
                          const std::optional<std::string>& largeIcon = {});
    void SendNotification(const Internal::NotificationData& notificationData);
    void SendNotification(std::int32_t notificationID);
    void CancelNotification(std::int32_t id);
    void CancelAllNotifications();
    void DismissNotification(std::int32_t id);
    void DismissAllNotifications();
    std::int32_t GetNewID() const;

    Internal::LocalDateTime Now() const;
    const char* AdapterName() const { return _core ? _core->AdapterName() : "none"; }

    void OnStart() override;
    void OnFocus(bool focused) override;
    void OnDestroy() override;

  private:
    bool Active() const { return Initialized && _core; }
    void Foreground();
    void Background();
    engine::Routine CheckNotifications();
    void OnNotificationReceived(const NotificationRef& delivered);

    engine::ScopedSubscription _received;
    engine::RoutineHandle _check;
};

}  // namespace NEB::Services
