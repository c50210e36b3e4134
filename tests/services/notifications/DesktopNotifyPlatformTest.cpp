#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "sdk/notifications/DesktopNotifier.h"
#include "services/notifications/DesktopNotifyPlatform.h"
#include "services/notifications/NotificationsManager.h"
#include "support/HeadlessApp.h"

using NEB::Services::NotificationsManager;
using NEB::Services::Internal::DesktopNotifyPlatform;
using NEB::Services::Internal::LocalDateTime;
using NEB::Services::Internal::NotificationRef;

namespace {

// Stands in for the desktop's service: records what was shown and closed, and lets a test click.
struct FakeNotifier final : sdk::IDesktopNotifier {
    std::vector<std::string> calls;
    std::vector<std::int32_t> clicks;
    bool Show(std::int32_t key, const std::string& title, const std::string& body,
              const std::string& icon) override {
        calls.push_back("Show " + std::to_string(key) + " " + title + "|" + body + "|" + icon);
        return true;
    }
    void Close(std::int32_t key) override { calls.push_back("Close " + std::to_string(key)); }
    std::vector<std::int32_t> Poll() override { return std::exchange(clicks, {}); }
};

// The manager over the desktop adapter, as --notifications desktop builds it, on a clock that runs
// with the frames.
class DesktopNotifyPlatformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameHooks hooks;
        hooks.buildScene = [this](engine::Runtime& rt) {
            engine::SceneObject& o = rt.scene().CreateObject("Notifications");
            adapter = &o.AddComponent<DesktopNotifyPlatform>();
            auto fake = std::make_unique<FakeNotifier>();
            notifier = fake.get();
            adapter->notifier = std::move(fake);
            adapter->iconPath = "/icons/game.png";
            engine::Scene* scene = &rt.scene();
            adapter->clock = [scene] {
                return LocalDateTime::FromParts(2026, 1, 1, 12)
                    .AddSeconds(scene->time().realtimeSinceStartup());
            };
            manager = &o.AddComponent<NotificationsManager>();
            manager->_core = adapter;
            manager->clock = adapter->clock;
            manager->persistentDataPath = rt.dataDir();
        };
        app = std::make_unique<testsupport::HeadlessApp>(hooks);
        app->Step();
    }
    void Send(int id, double inSeconds) {
        manager->SendNotification(id, "Title " + std::to_string(id), "Body",
                                  manager->Now().AddSeconds(inSeconds), std::nullopt, true);
    }

    std::unique_ptr<testsupport::HeadlessApp> app;
    DesktopNotifyPlatform* adapter = nullptr;
    FakeNotifier* notifier = nullptr;
    NotificationsManager* manager = nullptr;
};

TEST_F(DesktopNotifyPlatformTest, ShowsEachAtItsTimeWhileInTheBackground) {
    Send(1, 3);
    Send(2, 6);
    app->runtime().Focus(false);
    ASSERT_EQ(adapter->held().size(), 2u);
    EXPECT_TRUE(manager->PendingNotifications[0]->Scheduled());
    app->Wait(2.9f);
    EXPECT_TRUE(notifier->calls.empty());
    app->Wait(0.2f);
    EXPECT_EQ(notifier->calls, (std::vector<std::string>{"Show 1 Title 1|Body|/icons/game.png"}));
    app->Wait(3);
    EXPECT_EQ(notifier->calls.size(), 2u);
    EXPECT_TRUE(adapter->held().empty());
    EXPECT_EQ(adapter->shown().size(), 2u);

    // A click on the second brings the player back through it; the return takes both off the screen.
    notifier->clicks = {2};
    app->Step();
    std::vector<std::string> opened;
    auto s = manager->OnNotificationOpenReport.SubscribeScoped(
        [&](const std::string& id) { opened.push_back(id); });
    notifier->calls.clear();
    app->runtime().Focus(true);
    EXPECT_EQ(opened, (std::vector<std::string>{"2"}));
    EXPECT_EQ(notifier->calls, (std::vector<std::string>{"Close 1", "Close 2"}));
}

TEST_F(DesktopNotifyPlatformTest, DeliveryInTheForegroundReachesTheManager) {
    std::vector<int> received;
    auto s = manager->OnNotificationResieved.SubscribeScoped(
        [&](NotificationRef n) { received.push_back(*n->Id); });
    // In the foreground the manager keeps pending ones to itself: nothing is shown.
    Send(3, 1);
    app->Wait(2);
    EXPECT_TRUE(notifier->calls.empty());
    // One the device holds (handed over by hand here, due sooner than its pending entry) is shown at its
    // time and reported to the manager on the frame.
    Send(4, 3600);
    adapter->ScheduleNotification(manager->PendingNotifications.back());
    adapter->held()[0]->DeliveryTime = manager->Now().AddSeconds(1);
    app->Wait(0.9f);
    EXPECT_TRUE(received.empty());
    app->Wait(0.2f);
    EXPECT_EQ(received, (std::vector<int>{4}));
    EXPECT_EQ(notifier->calls.size(), 1u);
}

TEST_F(DesktopNotifyPlatformTest, CancelAndDismissById) {
    Send(5, 3);
    Send(6, 3);
    app->runtime().Focus(false);
    adapter->CancelNotification(5);
    app->Wait(4);
    EXPECT_EQ(notifier->calls, (std::vector<std::string>{"Show 6 Title 6|Body|/icons/game.png"}));
    adapter->DismissNotification(6);
    EXPECT_EQ(notifier->calls.back(), "Close 6");
    EXPECT_TRUE(adapter->shown().empty());
}

}  // namespace
