/*
 * Plays the device's side of notifications in memory, so a test can read what was asked of it and
 * in which order. Most requests add a line to one shared log, and scheduling also keeps the
 * notification itself. In the other direction a test sets the last notification or raises the
 * received event by hand.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/notifications/INotifyPlatform.h"

// A notification adapter for tests: records every call in order ("Schedule 7 badge=2", "CancelAll",
// ...), keeps what was scheduled, and delivers a notification on request.
class TestNotification final : public NEB::Services::Internal::INotification {
  public:
    bool Scheduled() const override { return scheduled; }
    bool scheduled = false;
};

class TestNotifyPlatform final : public NEB::Services::Internal::INotifyPlatform,
                                 public NEB::Services::Internal::IDisposable {
  public:
    using NotificationRef = NEB::Services::Internal::NotificationRef;

    // The notification is shared, so later changes to it show here too. The badge is copied, so it
    // keeps the value it had when scheduled.
    struct Scheduled {
        NotificationRef notification;
        std::optional<std::int32_t> badgeAtSchedule;
    };

    std::vector<std::string> calls;
    std::vector<Scheduled> scheduled;
    NotificationRef last;  // answered (once) by GetLastNotification
    bool disposed = false;

    NotificationRef GetLastNotification() override {
        calls.push_back("GetLast");
        // Handing over the pointer empties the field, so a second call answers null.
        return std::exchange(last, nullptr);
    }
    NotificationRef CreateNotification() override { return std::make_shared<TestNotification>(); }
    void ScheduleNotification(const NotificationRef& n) override {
        calls.push_back("Schedule " + (n->Id ? std::to_string(*n->Id) : std::string("-")) +
                        (n->BadgeNumber ? " badge=" + std::to_string(*n->BadgeNumber) : std::string()));
        // The cast is unchecked: n has to be a TestNotification, as CreateNotification returns.
        static_cast<TestNotification&>(*n).scheduled = true;
        scheduled.push_back({n, n->BadgeNumber});
    }
    void CancelNotification(std::int32_t id) override { calls.push_back("Cancel " + std::to_string(id)); }
    void DismissNotification(std::int32_t id) override { calls.push_back("Dismiss " + std::to_string(id)); }
    void CancelAllScheduledNotifications() override {
        calls.push_back("CancelAll");
        // Only the list is emptied; the notifications keep their scheduled flag.
        scheduled.clear();
    }
    void DismissAllDisplayedNotifications() override { calls.push_back("DismissAll"); }
    void OnForeground() override { calls.push_back("OnForeground"); }
    void OnBackground() override { calls.push_back("OnBackground"); }
    const char* AdapterName() const override { return "test"; }
    void Dispose() override { disposed = true; }

    // The device delivers a notification with this id now.
    void Deliver(std::optional<std::int32_t> id) {
        // This is a new object carrying just the id, not the one that was scheduled.
        auto n = std::make_shared<TestNotification>();
        n->Id = id;
        OnNotificationReceived.Invoke(n);
    }

    // Lists ids in the order of scheduling, with -1 for a notification that has none.
    std::vector<std::int32_t> ScheduledIds() const {
        std::vector<std::int32_t> ids;
        for (const Scheduled& s : scheduled)
            ids.push_back(s.notification->Id.value_or(-1));
        return ids;
    }
};
