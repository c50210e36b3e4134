/*
 * Public send calls all funnel into ScheduleNotification, which only edits the in-memory
 * PendingNotifications list; the device learns of the entries when OnFocus(false) runs Background.
 * Background prunes the list, gives out badge numbers, hands the entries to the adapter and saves
 * those marked for rescheduling. Foreground goes the other way: it clears device and list, then
 * rebuilds the list from the store file and the automatic templates. While the list waits in
 * memory, the CheckNotifications routine removes entries whose time has passed. Initialize must
 * run first, because Active() gates the operations that reach the adapter.
 */
#include "services/notifications/NotificationsManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "services/analytics/Analytics.h"

namespace NEB::Services {
namespace {

using Internal::LocalDateTime;

// Callers build the text before the flag is looked at, so its cost is paid even when IsDebug is
// off.
void Debug(const std::string& line) {
    if (NotificationsManager::IsDebug)
        engine::Log::Info(line);
}

std::string IdText(const std::optional<std::int32_t>& id) {
    return id ? std::to_string(*id) : std::string();
}

std::string TimeText(const NotificationsManager::NotificationRef& n) {
    return n->DeliveryTime ? n->DeliveryTime->ToString() : std::string("none");
}

}  // namespace

// Delivery times, expiry and the background cut-off are all measured against this one source, so a
// replaced clock moves them together.
LocalDateTime NotificationsManager::Now() const {
    return clock ? clock() : Internal::SystemLocalNow();
}

void NotificationsManager::OnStart() {
    Initialize(channels);
}

void NotificationsManager::Initialize(const std::vector<Internal::NotificationChannel>& /*channels*/) {
    if (Initialized) {
        engine::Log::Warning("[Notifications] NotificationsManager already initialized.");
        return;
    }
    Debug("[Notification] Initialize...");
    // Set before Foreground runs: Active() and the loop in CheckNotifications both test it, so
    // restoring, sending templates and the expiry check would otherwise do nothing.
    Initialized = true;
    if (!_core)
        return;
    PendingNotifications.clear();
    // The handler captures this, so the subscription is held in _received and released in
    // OnDestroy.
    _received = _core->OnNotificationReceived.SubscribeScoped(
        [this](NotificationRef n) { OnNotificationReceived(n); });
    // A serializer assigned beforehand is kept; otherwise the store file lies in
    // persistentDataPath, which must therefore be set before this call.
    if (!_serializer)
        _serializer = std::make_unique<Internal::Serializer>(persistentDataPath / SAVE_FILE);
    // The application starts in the foreground; focus notices only tell of later changes.
    InForeground = true;
    Foreground();
}

NotificationsManager::NotificationRef NotificationsManager::CreateNotification() {
    return Active() ? _core->CreateNotification() : nullptr;
}

// Takes the notification into the pending list without contacting the device. Null comes back when
// the manager is inactive, n is null or n has no id; otherwise the same reference is returned.
NotificationsManager::NotificationRef NotificationsManager::ScheduleNotification(NotificationRef n) {
    if (!Active() || !n)
        return nullptr;
    if (!n->Id) {
        // Pending entries are matched, replaced, cancelled and dismissed by id: one without cannot be
        // managed, so it is not taken.
        engine::Log::Warning("[Notifications] a notification without an id is not scheduled: " + n->Title);
        return nullptr;
    }
    // An entry with the same id is replaced in its place, which keeps ids unique in the list and
    // lets CancelNotification stop after erasing one entry.
    auto same = std::find_if(PendingNotifications.begin(), PendingNotifications.end(),
                             [&](const NotificationRef& p) { return p->Id && *p->Id == *n->Id; });
    if (same == PendingNotifications.end()) {
        Debug("[Notification] Add and Schedule Notification - " + IdText(n->Id) + " time=" + TimeText(n));
        PendingNotifications.push_back(n);
    } else {
        Debug("[Notification] Update and Schedule Notification - " + IdText(n->Id) + " time=" + TimeText(n));
        *same = n;
    }
    return n;
}

void NotificationsManager::SendNotification(std::int32_t id, const std::string& title,
                                            const std::string& body, LocalDateTime deliveryTime,
                                            std::optional<std::int32_t> badgeNumber, bool reschedule,
                                            const std::string& channelId,
                                            const std::optional<std::string>& smallIcon,
                                            const std::optional<std::string>& largeIcon) {
    NotificationRef n = CreateNotification();
    if (!n)
        return;
    n->Id = id;
    n->Title = title;
    n->Body = body;
    // An empty channel id selects the default channel. The icons differ: only a missing value
    // falls back, while an empty string is passed on as given.
    n->Group = channelId.empty() ? std::string(Internal::NotificationChannel::DEFAULT_ID) : channelId;
    n->DeliveryTime = deliveryTime;
    n->SmallIcon = smallIcon.value_or(SMALL_ICON_ID);
    n->LargeIcon = largeIcon.value_or(LARGE_ICON_ID);
    n->Reschedule = reschedule;
    // Without a number the object keeps whatever badge the adapter created it with, and Background
    // may number it later.
    if (badgeNumber)
        n->BadgeNumber = badgeNumber;
    ScheduleNotification(n);
}

void NotificationsManager::SendNotification(const Internal::NotificationData& data) {
    if (!data.HasValidClockTime()) {
        // A time of day such as 24:00 or 9:60 names no moment of the day; sending it would deliver at
        // some other time than the one configured.
        engine::Log::Error("[Notification] Invalid time of day for notification with ID = " +
                           std::to_string(data.Id));
        return;
    }
    Debug("[Notification] Send Notification - " + data.ToString());
    if (!Active())
        return;
    // Manual templates get Reschedule set so that Background saves them; automatic ones need no
    // saving because Foreground sends them again. A delivery time already past is still added to
    // the list and goes at the next expiry check or trip to the background.
    SendNotification(data.Id, data.Title, data.Body, data.GetDeliveryTime(Now()), std::nullopt,
                     data.Type == Internal::TriggerType::Manual, data.ChannelID, data.SmallIcon,
                     data.LargeIcon);
}

// Looks the template up by id; if several share one, the first in samplesNotifications is sent.
void NotificationsManager::SendNotification(std::int32_t notificationID) {
    for (const Internal::NotificationData& data : samplesNotifications) {
        if (data.Id == notificationID) {
            SendNotification(data);
            return;
        }
    }
    engine::Log::Error("[Notification] Can't find notification with ID = " + std::to_string(notificationID));
}

void NotificationsManager::CancelNotification(std::int32_t id) {
    if (!Active())
        return;
    // Both sides are cleared: the device may hold the notification from an earlier trip to the
    // background, and a leftover list entry would be scheduled again on the next one.
    _core->CancelNotification(id);
    auto it = std::find_if(PendingNotifications.begin(), PendingNotifications.end(),
                           [id](const NotificationRef& p) { return p->Id == id; });
    if (it != PendingNotifications.end())
        PendingNotifications.erase(it);
}

void NotificationsManager::CancelAllNotifications() {
    if (!Active())
        return;
    _core->CancelAllScheduledNotifications();
    PendingNotifications.clear();
}

// Concerns displayed notifications only; the pending entry, if there is one, stays in the list.
void NotificationsManager::DismissNotification(std::int32_t id) {
    if (Active())
        _core->DismissNotification(id);
}

void NotificationsManager::DismissAllNotifications() {
    if (Active())
        _core->DismissAllDisplayedNotifications();
}

// Only template ids are considered, not those of pending notifications sent with an id of their
// own. Templates 3 and 7 give 8; with no templates the start value gives -2147483647.
std::int32_t NotificationsManager::GetNewID() const {
    std::int32_t largest = std::numeric_limits<std::int32_t>::min();
    for (const Internal::NotificationData& data : samplesNotifications)
        largest = std::max(largest, data.Id);
    // Wraps like the 32-bit addition it stands for when a template already has the largest id.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(largest) + 1u);
}

void NotificationsManager::OnFocus(bool focused) {
    if (!Active())
        return;
    // Updated before the branch, since OnNotificationReceived uses it to decide whether a delivery
    // is reported.
    InForeground = focused;
    if (focused)
        Foreground();
    else
        Background();
}

// Rebuilds the pending list from scratch. The restored entries go in before the automatic
// templates, so a template with the same id replaces the restored copy.
void NotificationsManager::Foreground() {
    Debug("[Notification] OnForegrounding...");
    _core->OnForeground();

    // Asked for before the device is cleared below, so that the opened notification is reported
    // first.
    if (NotificationRef last = _core->GetLastNotification()) {
        Debug("[Notification] Last Notification: " + last->ToString());
        OnNotificationOpenReport.Invoke(IdText(last->Id));
        Analytics::SendNotificationOpen(IdText(last->Id));
    } else {
        Debug("[Notification] No last Notification...");
    }

    // What Background gave the device is withdrawn, because the list is about to hold it again.
    // Entries that were neither saved nor come from an automatic template end here.
    _core->CancelAllScheduledNotifications();
    _core->DismissAllDisplayedNotifications();
    PendingNotifications.clear();

    if (_serializer) {
        if (auto restored = _serializer->Deserialize(*_core)) {
            Debug("[Notification] Loaded Notification num = " + std::to_string(restored->size()));
            const LocalDateTime now = Now();
            for (NotificationRef& n : *restored) {
                // Entries whose time came while the application was away are not restored; one due
                // exactly now is left out too.
                if (n->DeliveryTime && *n->DeliveryTime > now) {
                    ScheduleNotification(n);
                    // The store file has no field for this flag. Without setting it again, a
                    // restored notification would be missing from the next save and survive only
                    // one trip to the background.
                    n->Reschedule = true;
                }
            }
        }
    }

    for (const Internal::NotificationData& data : samplesNotifications) {
        if (data.Type == Internal::TriggerType::Automatic)
            SendNotification(data);
    }

    // One check runs at a time: a routine per return to the foreground would pile up over a long run.
    StopRoutine(_check);
    _check = StartRoutine(CheckNotifications());
}

// Waits before its first pass, then compares the whole list with one reading of the clock. The
// index runs downwards, so erasing entry 1 of 0..2 shifts only entry 2, which has already been
// visited.
engine::Routine NotificationsManager::CheckNotifications() {
    Debug("[Notification] Start Check Notifications...");
    while (Initialized) {
        co_await engine::WaitRealSeconds{UPDATE_DELTA_TIME};
        const LocalDateTime now = Now();
        for (std::size_t i = PendingNotifications.size(); i-- > 0;) {
            if (i >= PendingNotifications.size())
                continue;  // a handler of an earlier expiry shortened the list
            // A copy of the reference, not an alias into the vector: it must outlive the erase to
            // be passed to the handlers. Erasing before Invoke also means handlers see a list
            // without the expired entry and may change it.
            NotificationRef n = PendingNotifications[i];
            if (n->DeliveryTime && *n->DeliveryTime < now) {
                Debug("[Notification] OnNotificationExpired = " + IdText(n->Id));
                PendingNotifications.erase(PendingNotifications.begin() + static_cast<std::ptrdiff_t>(i));
                OnNotificationExpired.Invoke(n);
            }
        }
    }
}

// The order of steps matters: entries due too soon are dropped, the rest numbered, then handed
// over, then the numbers removed, and only then is the file written.
void NotificationsManager::Background() {
    Debug("[Notification] OnBackgrounding...");
    _core->OnBackground();

    const LocalDateTime now = Now();
    for (std::size_t i = PendingNotifications.size(); i-- > 0;) {
        const NotificationRef& n = PendingNotifications[i];
        // A delivery 1 second away, or already past, is dropped without raising
        // OnNotificationExpired; one exactly 2 seconds away stays. Since n refers into the vector,
        // it must not be used after the erase.
        if (!n->Scheduled() && n->DeliveryTime && n->DeliveryTime->SecondsSince(now) < MIN_NOTIFY_TIME) {
            Debug("[Notification] Pending Notification Expired = " + IdText(n->Id) + " time=" + TimeText(n));
            PendingNotifications.erase(PendingNotifications.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }

    const bool anyBadge = std::any_of(PendingNotifications.begin(), PendingNotifications.end(),
                                      [](const NotificationRef& n) { return n->BadgeNumber.has_value(); });
    // A single badge number set by a caller switches automatic numbering off for the whole list,
    // so the two kinds never mix.
    const bool numbered = !anyBadge;
    if (numbered) {
        // Orders by delivery time, entries without one last, and the list keeps this order
        // afterwards. Times 10:00, none and 09:00 become 09:00 with badge 1, 10:00 with badge 2,
        // and the one without a time unnumbered.
        std::stable_sort(PendingNotifications.begin(), PendingNotifications.end(),
                         [](const NotificationRef& a, const NotificationRef& b) {
                             if (!a->DeliveryTime || !b->DeliveryTime)
                                 return a->DeliveryTime.has_value() && !b->DeliveryTime.has_value();
                             return *a->DeliveryTime < *b->DeliveryTime;
                         });
        std::int32_t badge = 1;
        for (const NotificationRef& n : PendingNotifications) {
            if (!n->Scheduled() && n->DeliveryTime) {
                Debug("[Notification] Set badge number = " + std::to_string(badge));
                n->BadgeNumber = badge++;
            }
        }
    }

    for (std::size_t i = PendingNotifications.size(); i-- > 0;) {
        const NotificationRef& n = PendingNotifications[i];
        // An entry the device already holds is not handed over a second time.
        if (!n->Scheduled()) {
            Debug("[Notification] Schedule Notification id=" + IdText(n->Id) + " time=" + TimeText(n));
            _core->ScheduleNotification(n);
        } else {
            Debug("[Notification] Pending Notification already Scheduled = " + IdText(n->Id) +
                  " time=" + TimeText(n));
        }
    }

    // Numbers given above are temporary. Left in place, they would count as caller-set at the next
    // trip to the background, directly or through the saved file, and numbering would stop.
    if (numbered) {
        for (const NotificationRef& n : PendingNotifications) {
            if (n->DeliveryTime)
                n->BadgeNumber.reset();
        }
    }

    // Scheduled() is read after the handover, so only entries the device then holds are saved. An
    // empty selection is written too, which keeps Foreground from restoring an older save.
    std::vector<NotificationRef> kept;
    for (const NotificationRef& n : PendingNotifications) {
        if (n->Reschedule && n->Scheduled() && n->DeliveryTime)
            kept.push_back(n);
    }
    Debug("[Notification] Saving Notifications num = " + std::to_string(kept.size()));
    if (_serializer)
        _serializer->Serialize(kept);
}

// Handlers get the pending entry with the matching id, not the delivered object, and a delivery
// without such an entry is not reported. The entry stays listed until CheckNotifications finds its
// time past.
void NotificationsManager::OnNotificationReceived(const NotificationRef& delivered) {
    Debug("[Notification] OnNotificationReceived: " +
          (delivered ? delivered->ToString() : std::string("none")));
    if (!InForeground || !delivered)
        return;
    auto it = std::find_if(PendingNotifications.begin(), PendingNotifications.end(),
                           [&](const NotificationRef& p) { return p->Id == delivered->Id; });
    if (it == PendingNotifications.end())
        return;
    OnNotificationResieved.Invoke(*it);
    OnNotificationReceiveReport.Invoke(IdText(delivered->Id));
    Analytics::SendNotificationReceive(IdText(delivered->Id));
}

void NotificationsManager::OnDestroy() {
    if (!_core)
        return;
    // Released before the adapter is disposed, so that no delivery reaches this object during the
    // teardown.
    _received.Reset();
    // Disposal is optional for an adapter: one that does not implement IDisposable is left as it
    // is.
    if (auto* disposable = dynamic_cast<Internal::IDisposable*>(_core))
        disposable->Dispose();
    InForeground = false;
    // Makes Active() false and ends the loop of CheckNotifications at its next test.
    Initialized = false;
}

}  // namespace NEB::Services
