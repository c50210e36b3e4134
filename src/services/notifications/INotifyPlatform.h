#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "services/notifications/INotification.h"

namespace NEB::Services::Internal {

using NotificationRef = std::shared_ptr<INotification>;

// The device's notification service as the notifications manager needs it. Every call comes from the
// main thread, and the adapter raises OnNotificationReceived on the main thread.
class INotifyPlatform {
  public:
    virtual ~INotifyPlatform() = default;

    // A notification was delivered while the application runs.
    engine::Event<NotificationRef> OnNotificationReceived;

    // The notification through which the user opened the application, if any.
    virtual NotificationRef GetLastNotification() = 0;
    // A fresh, unscheduled notification object.
    virtual NotificationRef CreateNotification() = 0;
    // Hands the notification to the device; its Scheduled reads true afterwards.
    virtual void ScheduleNotification(const NotificationRef& gameNotification) = 0;
    virtual void CancelNotification(std::int32_t notificationId) = 0;
    virtual void DismissNotification(std::int32_t notificationId) = 0;
    virtual void CancelAllScheduledNotifications() = 0;
    virtual void DismissAllDisplayedNotifications() = 0;
    // Told before the manager's own foreground and background work.
    virtual void OnForeground() = 0;
    virtual void OnBackground() = 0;

    // A short name for diagnostics ("desktop", "test", ...).
    virtual const char* AdapterName() const = 0;
};

// An adapter that holds resources to release: the manager disposes it when it is destroyed.
class IDisposable {
  public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace NEB::Services::Internal
