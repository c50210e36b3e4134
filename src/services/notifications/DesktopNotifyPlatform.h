#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "services/notifications/INotifyPlatform.h"

namespace sdk {
class IDesktopNotifier;
}

namespace NEB::Services::Internal {

// The notifications of the desktop adapter.
class DesktopNotification final : public INotification {
  public:
    bool Scheduled() const override { return scheduled; }
    bool scheduled = false;
};

// A notification adapter over the desktop's notification service. The desktop cannot show a
// notification later by itself, so the adapter holds the scheduled ones while the program runs and
// shows each on the frame its time comes (title, body, the game's icon), then raises
// OnNotificationReceived on the main thread. A click on a shown notification makes it the last
// notification (the one the user came back through). Cancel drops held ones, dismiss takes shown ones
// off the screen. What the program holds ends with it: nothing is shown after it quits.
class DesktopNotifyPlatform final : public engine::Component, public INotifyPlatform, public IDisposable {
  public:
    std::unique_ptr<sdk::IDesktopNotifier> notifier;
    LocalClock clock;      // the manager's clock
    std::string iconPath;  // the game's icon as an image file

    NotificationRef GetLastNotification() override;
    NotificationRef CreateNotification() override;
    void ScheduleNotification(const NotificationRef& gameNotification) override;
    void CancelNotification(std::int32_t notificationId) override;
    void DismissNotification(std::int32_t notificationId) override;
    void CancelAllScheduledNotifications() override;
    void DismissAllDisplayedNotifications() override;
    void OnForeground() override {}
    void OnBackground() override {}
    const char* AdapterName() const override { return "desktop"; }
    void Dispose() override;

    // Held (scheduled, not yet shown) and shown notifications, for the driver's state and tests.
    const std::vector<NotificationRef>& held() const { return _held; }
    const std::vector<NotificationRef>& shown() const { return _shown; }

    void OnUpdate() override;

  private:
    std::vector<NotificationRef> _held;
    std::vector<NotificationRef> _shown;
    NotificationRef _last;
};

}  // namespace NEB::Services::Internal
