// The notifications of the real game: its templates, the come-back reminder a deal sends, and the
// driver's state line; once with the game's own configuration (no adapter), once with the recording
// adapter put in before the manager starts.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "scene/GameHooks.h"
#include "scene/MainScene.h"
#include "services/notifications/NotificationsManager.h"
#include "services/notifications/TestNotifyPlatform.h"
#include "support/HeadlessApp.h"
#include "ui/state/GameManager.h"

using NEB::Services::NotificationsManager;

namespace {

std::unique_ptr<testsupport::HeadlessApp> LaunchTable(const std::string& lang = "en") {
    engine::Log::SetQuiet(true);
    GameManager::CurrentGameState = GameState::Idle;
    MainSceneSettings settings;
    settings.dealAtLaunch = true;
    return std::make_unique<testsupport::HeadlessApp>(MakeGameHooks(settings), 12345,
                                                      [&](engine::AppOptions& o) { o.lang = lang; });
}

TEST(NotificationsSceneTest, TheGameConfiguresNoAdapter) {
    auto app = LaunchTable();
    app->Wait(3);
    const nlohmann::json n = app->State()["notifications"];
    EXPECT_EQ(n, (nlohmann::json{
                     {"initialized", true}, {"adapter", "none"}, {"pending", nlohmann::json::array()}}));
    const NotificationsManager* manager = FindMainScene(app->scene())->notifications.manager;
    for (const auto& t : manager->samplesNotifications)
        EXPECT_TRUE(t.IsValid()) << t.ToString();
}

TEST(NotificationsSceneTest, ADealSendsTheComeBackReminder) {
    auto app = LaunchTable("de");
    TestNotifyPlatform platform;
    NotificationsManager* manager = FindMainScene(app->scene())->notifications.manager;
    manager->_core = &platform;  // before its first frame, where it starts
    app->Wait(3);                // the deal of the table at launch
    const nlohmann::json n = app->State()["notifications"];
    EXPECT_EQ(n["adapter"], "test");
    ASSERT_EQ(n["pending"].size(), 2u) << n;
    const nlohmann::json daily = n["pending"][0], comeBack = n["pending"][1];
    EXPECT_EQ(daily["id"], 2);
    EXPECT_EQ(daily["title"], "Eine neue Runde für heute");
    EXPECT_EQ(daily["deliveryTime"].get<std::string>().substr(11), "18:00:00");
    EXPECT_EQ(comeBack["id"], 1);
    EXPECT_EQ(comeBack["title"], "Dein Spiel wartet");
    EXPECT_EQ(comeBack["scheduled"], false);
    EXPECT_EQ(comeBack["badge"], nullptr);
    EXPECT_NEAR(manager->PendingNotifications[1]->DeliveryTime->SecondsSince(manager->Now()), 4 * 3600, 5);
    app->runtime().Focus(false);
    // Sorted by time (the reminder in 4 h comes before tomorrow 18:00) and handed over last first.
    EXPECT_EQ(platform.ScheduledIds(), (std::vector<std::int32_t>{2, 1}));
    EXPECT_EQ(app->State()["notifications"]["pending"][0]["scheduled"], true);
}

}  // namespace
