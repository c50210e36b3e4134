// The game's events reaching the analytics facade through the real scene, as the driver's state shows
// them, and the files of the desktop services afterwards.
#include <gtest/gtest.h>

#include <fstream>

#include "../AnalyticsFixture.h"
#include "scene/SceneFixture.h"
#include "sdk/analytics/DesktopAnalyticsServices.h"
#include "services/analytics/AnalyticExtensions.h"
#include "services/analytics/Analytics.h"
#include "services/analytics/game/GameAnalytics.h"
#include "support/LoopbackHttpServer.h"
#include "table/ProgressManager.h"

namespace {

using NEB::Services::Analytics;

class GameAnalyticsTest : public SceneFixture {
  protected:
    // Set in the constructor to be in place before Launch(). The tests start the deal themselves,
    // after taking their EventCount().
    GameAnalyticsTest() { settings.dealAtLaunch = false; }

    // The events the facade dispatched since `from` (an index into the state's list), as name or
    // name + params.
    std::vector<std::string> EventsSince(std::size_t from) {
        std::vector<std::string> out;
        const nlohmann::json events = app().State()["analytics"]["events"];
        // Starting at `from` leaves out what earlier steps caused; with nothing new the result is
        // empty.
        for (std::size_t i = from; i < events.size(); ++i) {
            const nlohmann::json& e = events[i];
            // empty() holds for null as well as for {}, so an event without parameters is its bare
            // name, such as "game_won".
            out.push_back(e["name"].get<std::string>() +
                          (e["params"].empty() ? "" : " " + e["params"].dump()));
        }
        return out;
    }
    // Taken before an action, this is the `from` to give EventsSince() after it.
    std::size_t EventCount() { return app().State()["analytics"]["events"].size(); }
    // Leaves the running game unfinished, so the start screen can still continue it. The first
    // wait gives the menu time to open before its own button is tapped.
    void GoHome() {
        TapButton("menu");
        app().Wait(1);
        TapButton("menuHome");
        app().Wait(1.5f);
    }
};

TEST_F(GameAnalyticsTest, GameStartHintUndoContinueAndANewDealReachTheFacade) {
    Launch();
    app().Step();  // the facade starts before its first frame
    const nlohmann::json analytics = app().State()["analytics"];
    EXPECT_EQ(analytics["initialized"], true);
    // An ASSERT, since the lines below index into the list.
    ASSERT_EQ(analytics["modules"].size(), 4u);
    EXPECT_EQ(analytics["modules"][1]["kind"], "Firebase");
    EXPECT_EQ(analytics["modules"][2]["enabled"], true);

    std::size_t from = EventCount();
    PlayFromStartScreen();
    EXPECT_EQ(EventsSince(from),
              (std::vector<std::string>{"game_start", "orientation {\"current_orientation\":\"Portrait\"}"}));

    from = EventCount();
    TapButton("hint");
    app().Step(2);
    const nlohmann::json s = app().State();
    // Draws from the stock so that there is a move to undo. The tap itself adds no event: only the
    // two power-ups are expected.
    app().Tap(s["stockPile"]["x"].get<float>(), s["stockPile"]["y"].get<float>());
    Settle();
    TapButton("undo");
    Settle();
    EXPECT_EQ(EventsSince(from), (std::vector<std::string>{"power_up_hint_used", "power_up_undo_used"}));

    from = EventCount();
    // Continuing gives one event, with no second game_start or orientation.
    GoHome();
    TapButton("continue");
    app().Wait(1.5f);
    EXPECT_EQ(EventsSince(from), (std::vector<std::string>{"game_continue"}));

    // A new deal over the running game, confirmed: the running one is given up.
    from = EventCount();
    GoHome();
    TapButton("play");
    app().Wait(1);
    TapButton("confirmYes");
    app().Wait(1.5f);
    Settle();
    // The order counts: the old game is given up before the new one is reported.
    EXPECT_EQ(EventsSince(from),
              (std::vector<std::string>{"game_start_cancel", "game_start",
                                        "orientation {\"current_orientation\":\"Portrait\"}"}));

    from = EventCount();
    // Raises the win directly, which saves playing the deal to its end.
    m().table.progress->OnGameWon.Invoke();
    EXPECT_EQ(EventsSince(from), std::vector<std::string>{"game_won"});
}

TEST_F(GameAnalyticsTest, LandscapeGamesReportLandscape) {
    // Wider than tall, unlike the default size, which the other tests see reported as Portrait.
    Launch(960, 540);
    const std::size_t from = EventCount();
    PlayFromStartScreen();
    EXPECT_EQ(EventsSince(from), (std::vector<std::string>{
                                     "game_start", "orientation {\"current_orientation\":\"Landscape\"}"}));
}

TEST_F(GameAnalyticsTest, SwitchedOffNoGameEventBecomesAnAnalyticsEvent) {
    // Has to be set before Launch(), so that the app starts with it.
    settings.analytics.analyticsEnabled = false;
    Launch();
    const std::size_t from = EventCount();
    PlayFromStartScreen();
    TapButton("hint");
    app().Step(2);
    // The same start and hint give events in the first test, so an empty list here is the switch's
    // doing.
    EXPECT_TRUE(EventsSince(from).empty());
}

TEST_F(GameAnalyticsTest, EachServiceRecordsTheGameInItsOwnForm) {
    Launch();
    // The Firebase check completes on its own thread in real time: its events wait for it.
    ASSERT_TRUE(testsupport::PollUntil(
        [&] { app().Step(); },
        [&] { return app().State()["analytics"]["modules"][1]["status"] == "Available"; }));
    PlayFromStartScreen();
    app().Wait(0.5f);
    // Quitting comes before the files are read because the quit event is among the lines checked
    // below.
    app().runtime().Quit();
    const std::filesystem::path dataDir = app().dataDir();
    // Both arrays share one index: all[0] holds the engine's lines and all[3] those of AppsFlyer.
    std::vector<nlohmann::json> all[4];
    const char* services[4] = {"engine", "firebase", "facebook", "appsflyer"};
    // The services write their last lines as they go; read the files before the data folder goes.
    app().scene().Find("AnalyticsServices")->GetComponent<sdk::DesktopAnalyticsServices>()->Flush();
    for (int i = 0; i < 4; ++i) {
        // One JSON object per line. A file that cannot be opened gives no lines, and the lookups
        // below then fail their checks.
        std::ifstream in(dataDir / "analytics" / (std::string(services[i]) + ".jsonl"));
        for (std::string line; std::getline(in, line);)
            all[i].push_back(nlohmann::json::parse(line));
    }
    // Gives the first line with that name, or null. Indexing a null json yields null again, so a
    // missing event fails its comparison without a crash. The default in value() covers lines that
    // have no name.
    auto find = [](const std::vector<nlohmann::json>& lines, const std::string& name) {
        for (const auto& line : lines) {
            if (line.value("name", "") == name)
                return line;
        }
        return nlohmann::json();
    };
    EXPECT_EQ(find(all[0], "orientation")["params"], (nlohmann::json{{"current_orientation", "Portrait"}}));
    // The same event carries a different type in each file: custom_event, event, app_event or
    // in_app_event.
    EXPECT_EQ(find(all[0], "game_start")["type"], "custom_event");
    EXPECT_EQ(find(all[1], "game_start")["type"], "event");
    EXPECT_TRUE(find(all[1], "game_start")["time"].is_string());
    EXPECT_EQ(find(all[2], "orientation")["type"], "app_event");
    // game_start has no parameters, yet this service gets a value with it, and as the string "1",
    // not a number.
    EXPECT_EQ(find(all[3], "game_start")["values"], (nlohmann::json{{"value", "1"}}));
    // The name is matched letter by letter, as the service receives it.
    EXPECT_EQ(find(all[3], "app_qiut")["type"], "in_app_event");
    const nlohmann::json delivered = app().State()["analytics"]["delivered"];
    // The counter must equal the number of lines, so an event lost or written twice on the way to
    // the file shows up.
    EXPECT_EQ(delivered["engine"], all[0].size());
}

// Calls the handlers directly, with no scene or taps in between.
class GameAnalyticsHandlersTest : public AnalyticsFixture {};

TEST_F(GameAnalyticsHandlersTest, SkinEventsNameWallSkinsByTheirCaseSensitiveNameAndPurchasesSpendCoins) {
    Launch();
    GameAnalytics::OnSkinUsed("BlueWall", 0);
    // Differs from the call above only in case, and that alone turns wall_skin into deck_skin.
    GameAnalytics::OnSkinUsed("bluewall", 0);
    GameAnalytics::OnSkinPurchased("Royal", 500);
    const auto& recent = Analytics::recentEvents();
    ASSERT_EQ(recent.size(), 3u);
    EXPECT_EQ(NEB::Services::AnalyticExtensions::ToJson(recent[0].params), "{\"wall_skin\":\"BlueWall\"}");
    EXPECT_EQ(NEB::Services::AnalyticExtensions::ToJson(recent[1].params), "{\"deck_skin\":\"bluewall\"}");
    EXPECT_EQ(recent[2].name, "spend_virtual_currency");
    EXPECT_EQ(NEB::Services::AnalyticExtensions::ToJson(recent[2].params),
              "{\"item_name\":\"Royal\",\"currency\":\"coins\",\"value\":500}");
    // The JSON shows 500 for an integer too, so the type is checked apart from the text.
    EXPECT_EQ(recent[2].params[2].typeCode(), 2);  // the price as a float
}

}  // namespace
