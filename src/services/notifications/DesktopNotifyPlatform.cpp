/*
 * Moves notifications from _held to _shown when their time comes. ScheduleNotification stores a
 * copy in _held, and OnUpdate takes out the due ones, shows them and raises the event. Clicks
 * polled from the notifier pick an entry of _shown as _last, which GetLastNotification hands out.
 * Both lists are keyed by id, and a new entry replaces an older one with the same key.
 */
#include "services/notifications/DesktopNotifyPlatform.h"

#include <algorithm>

#include "sdk/notifications/DesktopNotifier.h"

namespace NEB::Services::Internal {
namespace {

std::int32_t KeyOf(const NotificationRef& n) {
    // Notifications without an id share key 0, so a second one of them replaces the first.
    return n->Id.value_or(0);
}

void EraseId(std::vector<NotificationRef>& list, std::int32_t id) {
    std::erase_if(list, [id](const NotificationRef& n) { return KeyOf(n) == id; });
}

}  // namespace

NotificationRef DesktopNotifyPlatform::GetLastNotification() {
    // Reading clears it, so one click is reported once and the next call gives null.
    return std::exchange(_last, nullptr);
}

NotificationRef DesktopNotifyPlatform::CreateNotification() {
    return std::make_shared<DesktopNotification>();
}

void DesktopNotifyPlatform::ScheduleNotification(const NotificationRef& gameNotification) {
    if (!gameNotification)
        return;
    // A copy: the manager goes on changing its object (badge numbers) after handing it over.
    auto held = std::make_shared<DesktopNotification>();
    // Copies the base fields only; the scheduled flag belongs to the derived class and is set
    // separately.
    static_cast<INotification&>(*held) = *gameNotification;
    held->scheduled = true;
    // The caller's own object must read as scheduled too, not just the held copy.
    if (auto* desktop = dynamic_cast<DesktopNotification*>(gameNotification.get()))
        desktop->scheduled = true;
    EraseId(_held, KeyOf(held));
    _held.push_back(std::move(held));
}

void DesktopNotifyPlatform::CancelNotification(std::int32_t notificationId) {
    EraseId(_held, notificationId);
}

void DesktopNotifyPlatform::DismissNotification(std::int32_t notificationId) {
    if (notifier)
        notifier->Close(notificationId);
    EraseId(_shown, notificationId);
}

void DesktopNotifyPlatform::CancelAllScheduledNotifications() {
    _held.clear();
}

void DesktopNotifyPlatform::DismissAllDisplayedNotifications() {
    // The list is detached first, so _shown is already empty while the entries are closed.
    const std::vector<NotificationRef> shown = std::move(_shown);
    _shown.clear();
    if (notifier) {
        for (const NotificationRef& n : shown)
            notifier->Close(KeyOf(n));
    }
}

void DesktopNotifyPlatform::Dispose() {
    _held.clear();
    _shown.clear();
    notifier.reset();
}

void DesktopNotifyPlatform::OnUpdate() {
    if (notifier) {
        for (std::int32_t key : notifier->Poll()) {
            auto it = std::find_if(_shown.begin(), _shown.end(),
                                   [key](const NotificationRef& n) { return KeyOf(n) == key; });
            // An id no longer in _shown is ignored; of several clicks in one poll, the last match
            // wins.
            if (it != _shown.end())
                _last = *it;
        }
    }
    if (_held.empty() || !clock)
        return;
    const LocalDateTime now = clock();
    std::vector<NotificationRef> due;
    std::erase_if(_held, [&](const NotificationRef& n) {
        // A notification without a delivery time is due on the next update.
        const bool isDue = !n->DeliveryTime || *n->DeliveryTime <= now;
        if (isDue)
            due.push_back(n);
        return isDue;
    });
    // Showing waits until the erase above has finished, because a handler of
    // OnNotificationReceived may schedule or cancel and so change _held.
    for (const NotificationRef& n : due) {
        if (notifier)
            notifier->Show(KeyOf(n), n->Title, n->Body, iconPath);
        EraseId(_shown, KeyOf(n));
        _shown.push_back(n);
        OnNotificationReceived.Invoke(n);
    }
}

}  // namespace NEB::Services::Internal
