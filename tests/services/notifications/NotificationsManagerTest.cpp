/*
 * Drives the notifications manager through start-up, background trips and returns, and checks its
 * pending list, its events and the calls its adapter receives. Launch() wires the manager up and
 * runs one frame, so templates must be set before it. Focus(false) hands the pending entries to
 * the adapter and stores those to be kept. Focus(true) reports an opening, clears the adapter and
 * refills the list from the store and the automatic templates. Time passes with the frames or
 * jumps through `skipped`.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "services/notifications/NotificationsManager.h"
#include "services/notifications/TestNotifyPlatform.h"
#include "support/HeadlessApp.h"

using NEB::Services::NotificationsManager;
using NEB::Services::Internal::DeliveryType;
using NEB::Services::Internal::LocalDateTime;
using NEB::Services::Internal::NotificationData;
using NEB::Services::Internal::NotificationRef;
using NEB::Services::Internal::TriggerType;

namespace {

// The manager on a scene of its own in the headless harness, with the test adapter (or none). Its
// clock starts at 2026-12-25 08:00 and runs with the frames, plus whatever a test skips ahead.
class NotificationsManagerTest : public ::testing::Test {
  protected:
    // The hook runs while the app is being built and sets `manager`, which is therefore valid only
    // after this call.
    void Launch(bool withAdapter = true) {
        engine::GameHooks hooks;
        hooks.buildScene = [this, withAdapter](engine::Runtime& rt) {
            manager = &rt.scene().CreateObject("Notifications").AddComponent<NotificationsManager>();
            // The fixture keeps ownership of the adapter; the manager gets a plain pointer.
            manager->_core = withAdapter ? &platform : nullptr;
            manager->samplesNotifications = templates;
            manager->persistentDataPath = rt.dataDir();
            engine::Scene* scene = &rt.scene();
            // Reads `skipped` through `this` at every call, so a test can jump ahead long after
            // the launch.
            manager->clock = [this, scene] {
                return start.AddSeconds(scene->time().realtimeSinceStartup() + skipped);
            };
        };
        app = std::make_unique<testsupport::HeadlessApp>(hooks);
        app->Step();  // the manager initialises before its first frame
    }
    // The flag is static and would carry over into later tests. TearDown also runs when a test has
    // failed.
    void TearDown() override { NotificationsManager::IsDebug = false; }

    // Needs an adapter, because CreateNotification() returns null without one. A negative delay
    // gives a delivery time in the past. The result is what the manager returned, not the object
    // passed in.
    NotificationRef Pending(int id, double inSeconds, std::optional<int> badge = {}) {
        NotificationRef n = manager->CreateNotification();
        n->Id = id;
        n->Title = "n" + std::to_string(id);
        n->DeliveryTime = manager->Now().AddSeconds(inSeconds);
        n->BadgeNumber = badge;
        return manager->ScheduleNotification(n);
    }
    // Keeps the list's own order, which some tests check; -1 stands for an entry without an id.
    std::vector<int> PendingIds() const {
        std::vector<int> ids;
        for (const NotificationRef& n : manager->PendingNotifications)
            ids.push_back(n->Id.value_or(-1));
        return ids;
    }
    std::filesystem::path StoreFile() const { return app->dataDir() / "notifications.bin"; }

    const LocalDateTime start = LocalDateTime::FromParts(2026, 12, 25, 8, 0, 0);
    double skipped = 0;
    std::vector<NotificationData> templates;
    // Declared before `app` and so destroyed after it: the manager holds a pointer to it for as
    // long as the app lives. The same goes for the members its clock reads.
    TestNotifyPlatform platform;
    std::unique_ptr<testsupport::HeadlessApp> app;
    NotificationsManager* manager = nullptr;
};

// The template is automatic, so with an adapter start-up would already have filled the list.
TEST_F(NotificationsManagerTest, WithoutAnAdapterEveryOperationReturnsAtOnce) {
    templates = {
        NotificationData(TriggerType::Automatic, 1, "a", "A", "", DeliveryType::TimeSpan, 0, 1, 0, 0)};
    Launch(false);
    EXPECT_TRUE(manager->Initialized);
    EXPECT_FALSE(manager->InForeground);
    EXPECT_EQ(manager->CreateNotification(), nullptr);
    // Built by hand, since the manager creates none here. The null returned below is then due to
    // the missing adapter, not to a missing id.
    auto n = std::make_shared<TestNotification>();
    n->Id = 1;
    EXPECT_EQ(manager->ScheduleNotification(n), nullptr);
    manager->SendNotification(1);
    manager->CancelAllNotifications();
    app->runtime().Focus(false);
    app->runtime().Focus(true);
    app->Wait(1);
    EXPECT_TRUE(manager->PendingNotifications.empty());
    EXPECT_FALSE(std::filesystem::exists(StoreFile()));
    EXPECT_STREQ(manager->AdapterName(), "none");
}

TEST_F(NotificationsManagerTest, StartUpRunsTheForegroundWork) {
    Launch();
    EXPECT_TRUE(manager->Initialized);
    EXPECT_TRUE(manager->InForeground);
    // The order is part of the check: the adapter is asked for the last notification before
    // everything is cancelled and dismissed.
    EXPECT_EQ(platform.calls,
              (std::vector<std::string>{"OnForeground", "GetLast", "CancelAll", "DismissAll"}));
    // Capturing starts after the launch, so only the second Initialize() is seen.
    engine::LogCapture log;
    manager->Initialize({});
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"[Notifications] NotificationsManager already initialized."}));
}

// Entries due in 1.5 s and 10 s ago are dropped, while one due in 3 s stays. The dropped ones must
// be gone from the list as well as kept from the adapter.
TEST_F(NotificationsManagerTest, NearlyDueAreDroppedAtBackground) {
    Launch();
    Pending(1, 1.5);
    Pending(2, 3);
    Pending(3, -10);
    app->runtime().Focus(false);
    EXPECT_EQ(PendingIds(), (std::vector<int>{2}));
    EXPECT_EQ(platform.ScheduledIds(), (std::vector<int>{2}));
}

// Entries due in 3, 1 and 2 hours get the badges 3, 1 and 2. The numbers exist only while the
// adapter is being served and are removed from the pending entries afterwards.
TEST_F(NotificationsManagerTest, BadgesAreNumberedEarliestFirstAndClearedAfter) {
    Launch();
    NotificationRef in3 = Pending(1, 3 * 3600);
    NotificationRef in1 = Pending(2, 1 * 3600);
    NotificationRef in2 = Pending(3, 2 * 3600);
    app->runtime().Focus(false);
    ASSERT_EQ(platform.scheduled.size(), 3u);
    for (const auto& s : platform.scheduled) {
        // Compares pointers, so the adapter must get the very objects the list holds. The badge
        // comes from the adapter's record, as the notification's own is cleared by now.
        const int expected = s.notification == in3 ? 3 : s.notification == in1 ? 1 : 2;
        EXPECT_EQ(s.badgeAtSchedule, expected);
    }
    EXPECT_EQ(PendingIds(), (std::vector<int>{2, 3, 1}));  // sorted by time
    for (const NotificationRef& n : manager->PendingNotifications)
        EXPECT_FALSE(n->BadgeNumber.has_value());
}

// A single preset badge turns off the numbering and the sorting with it: the ids stay in the order
// they were added.
TEST_F(NotificationsManagerTest, NoNumberingWhenOneHasABadge) {
    Launch();
    Pending(1, 3 * 3600);
    Pending(2, 1 * 3600, 9);
    Pending(3, 2 * 3600);
    app->runtime().Focus(false);
    EXPECT_EQ(PendingIds(), (std::vector<int>{1, 2, 3}));
    // With the list left as 1, 2, 3, a last call for 1 means that entries are handed over from the
    // end.
    EXPECT_EQ(platform.calls.back(), "Schedule 1");
    EXPECT_EQ(manager->PendingNotifications[1]->BadgeNumber, 9);
}

TEST_F(NotificationsManagerTest, ManualRestoredAndAutomaticRecreatedAcrossABackgroundTrip) {
    templates = {
        NotificationData(TriggerType::Manual, 5, "back", "Come back", "b", DeliveryType::TimeSpan, 0, 1, 0,
                         0),
        NotificationData(TriggerType::Automatic, 6, "auto", "Daily", "d", DeliveryType::TimeSpan, 0, 2, 0, 0),
    };
    Launch();
    ASSERT_EQ(PendingIds(), (std::vector<int>{6}));  // automatic ones are sent at start
    manager->SendNotification(5);
    // Copied before the second send replaces the entry, for comparison after the return.
    const LocalDateTime manualTime = *manager->PendingNotifications[1]->DeliveryTime;
    manager->SendNotification(5);  // the same id replaces the entry
    EXPECT_EQ(PendingIds(), (std::vector<int>{6, 5}));

    app->runtime().Focus(false);
    EXPECT_TRUE(std::filesystem::exists(StoreFile()));
    // The manual entry was due after an hour, so it still has fifty minutes left and survives the
    // trip.
    skipped = 600;  // ten minutes away
    // Without this the calls made at start-up would be the first four compared below.
    platform.calls.clear();
    app->runtime().Focus(true);
    EXPECT_EQ((std::vector<std::string>(platform.calls.begin(), platform.calls.begin() + 4)),
              (std::vector<std::string>{"OnForeground", "GetLast", "CancelAll", "DismissAll"}));
    // The reverse of the order before the trip: restored entries come first, then the recreated
    // automatic ones.
    ASSERT_EQ(PendingIds(), (std::vector<int>{5, 6}));
    const NotificationRef& manual = manager->PendingNotifications[0];
    EXPECT_TRUE(manual->Reschedule);
    // Made anew, it would be due 600 s later, far outside the tolerance of one second.
    EXPECT_NEAR(manual->DeliveryTime->SecondsSince(manualTime), 0, 1);  // restored, not recreated
    const NotificationRef& automatic = manager->PendingNotifications[1];
    EXPECT_FALSE(automatic->Reschedule);
    // The entry from before the trip would be due in only 6600 s by now.
    EXPECT_NEAR(automatic->DeliveryTime->SecondsSince(manager->Now()), 2 * 3600, 1);  // from the return
}

TEST_F(NotificationsManagerTest, DeliveriesCountOnlyInTheForeground) {
    Launch();
    Pending(4, 3600);
    std::vector<int> received;
    std::vector<std::string> reports;
    // The subscription lasts as long as `s1`, so it has to be kept in a variable. The vector is
    // declared earlier and thus outlives it.
    auto s1 = manager->OnNotificationResieved.SubscribeScoped(
        [&](NotificationRef n) { received.push_back(*n->Id); });
    // The first event passes the notification itself, this one its id as text.
    auto s2 = manager->OnNotificationReceiveReport.SubscribeScoped(
        [&](const std::string& id) { reports.push_back(id); });
    platform.Deliver(4);
    platform.Deliver(99);  // not pending
    EXPECT_EQ(received, (std::vector<int>{4}));
    EXPECT_EQ(reports, (std::vector<std::string>{"4"}));
    app->runtime().Focus(false);
    // Changes neither list, because the manager is in the background by now.
    platform.Deliver(4);
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(NotificationsManagerTest, OpeningThroughANotificationIsReported) {
    Launch();
    std::vector<std::string> opened;
    auto s = manager->OnNotificationOpenReport.SubscribeScoped(
        [&](const std::string& id) { opened.push_back(id); });
    app->runtime().Focus(false);
    // Set while in the background, since the manager asks for it on the return.
    platform.last = std::make_shared<TestNotification>();
    platform.last->Id = 12;
    app->runtime().Focus(true);
    app->runtime().Focus(false);
    // Opening through this one is still reported, with an empty string for the id.
    platform.last = std::make_shared<TestNotification>();  // one without an id
    app->runtime().Focus(true);
    EXPECT_EQ(opened, (std::vector<std::string>{"12", ""}));
}

TEST_F(NotificationsManagerTest, ExpiryIsCheckedEveryHalfSecond) {
    Launch();
    // 1.2 s falls between the checks at 1.0 and 1.5 s. An expiry reported exactly when due would
    // miss the expected time by 0.3 s.
    Pending(1, 1.2);
    Pending(2, 3600);
    std::vector<std::pair<int, double>> expired;
    auto s = manager->OnNotificationExpired.SubscribeScoped([&](NotificationRef n) {
        // Stamped inside the handler, to catch the frame of the check and not the end of the wait.
        expired.push_back({*n->Id, app->scene().time().realtimeSinceStartup()});
    });
    const double launched = app->scene().time().realtimeSinceStartup();
    app->Wait(3);
    ASSERT_EQ(expired.size(), 1u);
    EXPECT_EQ(expired[0].first, 1);
    // Checks run 0.5, 1.0, 1.5 s after start-up; the first one after 1.2 s sees it.
    EXPECT_NEAR(expired[0].second - launched, 1.5, 1.0 / 30);
    EXPECT_EQ(PendingIds(), (std::vector<int>{2}));
}

TEST_F(NotificationsManagerTest, RefusalsAreLogged) {
    // Hour 24 is no time of day, so this template exists but is refused when sent.
    templates = {NotificationData(TriggerType::Manual, 8, "late", "Late", "", DeliveryType::SpecificTime, 0,
                                  24, 0, 0)};
    Launch();
    engine::LogCapture log;
    manager->SendNotification(8);
    // No template has this id, so the search itself fails.
    manager->SendNotification(77);
    auto noId = manager->CreateNotification();
    // The title is what the log line can name when there is no id.
    noId->Title = "nameless";
    EXPECT_EQ(manager->ScheduleNotification(noId), nullptr);
    EXPECT_TRUE(manager->PendingNotifications.empty());
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[Notification] Invalid time of day for notification with ID = 8",
                               "[Notification] Can't find notification with ID = 77",
                               "[Notifications] a notification without an id is not scheduled: nameless"}));
}

TEST_F(NotificationsManagerTest, ADamagedStoreFileIsKeptAsideOnReturn) {
    Launch();
    // The flag is set on the returned entry, which the pending list shares, and it makes the entry
    // one to be stored.
    Pending(1, 3600)->Reschedule = true;
    app->runtime().Focus(false);
    ASSERT_TRUE(std::filesystem::exists(StoreFile()));
    // Cuts the stored entry short, so that it cannot be read back.
    std::filesystem::resize_file(StoreFile(), 9);
    engine::LogCapture log;
    app->runtime().Focus(true);
    EXPECT_TRUE(manager->PendingNotifications.empty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(app->dataDir() / "notifications.bin.damaged"));
    // A second trip must add no log line: the damaged file has been moved aside and is not read
    // again.
    app->runtime().Focus(false);
    app->runtime().Focus(true);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(NotificationsManagerTest, DiagnosticsOnlyWhileDebugging) {
    Launch();
    engine::LogCapture log;
    Pending(1, 3600);
    EXPECT_TRUE(log.lines().empty());
    NotificationsManager::IsDebug = true;
    // The same id, so this is an update. 7200 s after 08:00 is 10:00, and the expected text stops
    // before the last digit of the seconds because the frames run so far move the clock a little.
    Pending(1, 7200);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.rfind(
                  "[Notification] Update and Schedule Notification - 1 time=2026-12-25 10:00:0", 0),
              0u);
}

TEST_F(NotificationsManagerTest, DestructionDisposesTheAdapter) {
    Launch();
    // The extra frame lets the destruction take effect. `manager` must not be used after it, but
    // the adapter belongs to the fixture and can still be asked.
    app->scene().Destroy(manager->object());
    app->Step();
    EXPECT_TRUE(platform.disposed);
}

}  // namespace
