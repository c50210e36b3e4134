// The more-games page of the real game against the development catalogue server on a loopback port:
// opened from the menu as a player does, checked through the driver's state line.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "devserver/catalogue/CatalogueServer.h"
#include "engine/core/Log.h"
#include "engine/input/Key.h"
#include "engine/render/Texture.h"
#include "engine/system/Links.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "scene/GameHooks.h"
#include "scene/MainScene.h"
#include "support/HeadlessApp.h"
#include "tools/moregames/GameData.h"
#include "tools/moregames/GameItem.h"
#include "tools/moregames/GamesLoader.h"
#include "tools/moregames/MoreGames.h"
#include "ui/state/GameManager.h"

using NEB::Tools::MoreGames::GamesLoader;
using nlohmann::json;

namespace {

class MoreGamesPageTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::SetQuiet(true); }
    void TearDown() override {
        app.reset();
        engine::Links::SetOpener(std::move(previousOpener));
    }

    // Starts the server (unless told not to) and the game pointed at it; `width` x `height` window.
    void Launch(bool serve = true, int width = 540, int height = 960) {
        // One game at a time, as in the program: the earlier one's single player record would make the
        // new one's give way.
        m = nullptr;
        app.reset();
        if (serve) {
            ASSERT_TRUE(server.Start());
        }
        const std::string root = serve ? server.rootUrl() : "http://127.0.0.1:9";  // nothing listens on 9
        MainSceneSettings settings;
        settings.moreGames.requestTimeout = 2;
        GameManager::CurrentGameState = GameState::Idle;
        // One game at a time: the earlier one's player record, still alive, would make the new one give way.
        app.reset();
        app = std::make_unique<testsupport::HeadlessApp>(MakeGameHooks(settings), 12345,
                                                         [&](engine::AppOptions& o) {
                                                             o.catalogueUrl = root;
                                                             o.width = width;
                                                             o.height = height;
                                                         });
        m = FindMainScene(app->scene());
        app->Step(5);
    }
    void Tap(const char* button) {
        const json b = app->State()["buttons"][button];
        ASSERT_TRUE(b["visible"].get<bool>()) << button << " " << b;
        app->Tap(b["x"].get<float>(), b["y"].get<float>());
    }
    void OpenPage() {
        Tap("menu");
        app->Wait(0.7f);
        Tap("moreGames");
    }
    // Steps frames until the page has stopped loading and every item's picture has arrived or failed,
    // or 15 s of real time have passed (requests run on threads of their own).
    json WaitForPage() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        json page;
        while (std::chrono::steady_clock::now() < until) {
            app->Step();
            page = app->State()["moreGames"];
            bool pictures = true;
            for (const auto& d : m->moreGames.moreGames->gamesData)
                pictures = pictures && !d->loading();
            if (!page["loading"].get<bool>() && pictures &&
                (page["items"].size() > 0 || !page["error"].is_null() ||
                 m->moreGames.message->object().activeSelf()))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        app->Wait(0.5f);  // the slide in has ended
        return app->State()["moreGames"];
    }
    std::vector<std::string> Names(const json& page) {
        std::vector<std::string> names;
        for (const auto& item : page["items"])
            names.push_back(item["name"]);
        return names;
    }

    devserver::CatalogueServer server;
    std::unique_ptr<testsupport::HeadlessApp> app;
    const MainScene* m = nullptr;
    engine::Links::Opener previousOpener;
};

TEST_F(MoreGamesPageTest, FillsThePageFromTheCatalogueLeavingThisGameOut) {
    Launch();
    OpenPage();
    const json page = WaitForPage();
    EXPECT_TRUE(page["open"].get<bool>());
    EXPECT_TRUE(page["error"].is_null());
    // In reverse catalogue order, without "Solitaire Klondike".
    EXPECT_EQ(Names(page), (std::vector<std::string>{"Hearts Lounge", "Tri Peaks Trail", "Block Cascade",
                                                     "Word Orchard", "Pyramid Sun", "FreeCell Harbor",
                                                     "Mahjong Garden", "Spider Nights"}));
    for (const auto& item : page["items"]) {
        EXPECT_TRUE(item["hasImage"].get<bool>()) << item;
        EXPECT_GT(item["x"].get<double>(), 0);
        EXPECT_LT(item["x"].get<double>(), 540);
        EXPECT_GT(item["y"].get<double>(), 0);
        EXPECT_LT(item["y"].get<double>(), 960);
    }
    // Pictures of every shape and both formats arrive at 256 x 256.
    for (const auto& d : m->moreGames.moreGames->gamesData) {
        ASSERT_TRUE(d->iconTexture) << d->name;
        EXPECT_EQ(d->iconTexture->width(), 256);
        EXPECT_EQ(d->iconTexture->height(), 256);
    }
    EXPECT_EQ(page["items"][3]["link"], nullptr) << "Word Orchard names its store \"Google Play\"";
    EXPECT_EQ(page["items"][0]["link"], "market://details?id=com.nebulacards.hearts");
    EXPECT_EQ(server.RequestCount("/api/v1.0/games"), 1);
    // The full address of one picture and the relative path with a space both worked.
    EXPECT_EQ(server.RequestCount("/images/mahjong.jpg"), 1);
    EXPECT_EQ(server.RequestCount("/images/pyramid sun.jpg"), 1);

    // Closed and opened again: the page comes from memory, with no request, and keeps its items.
    const int before = server.TotalRequests();
    Tap("moreGamesClose");
    app->Wait(0.6f);
    EXPECT_FALSE(app->State()["moreGames"]["open"].get<bool>());
    Tap("moreGames");
    const json again = WaitForPage();
    EXPECT_EQ(server.TotalRequests(), before);
    EXPECT_EQ(Names(again), Names(page));
}

TEST_F(MoreGamesPageTest, ATapOpensTheStoreLinkOrSaysThereIsNone) {
    std::vector<std::string> opened;
    previousOpener = engine::Links::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    Launch();
    OpenPage();
    const json page = WaitForPage();
    ASSERT_EQ(page["items"].size(), 8u);
    engine::LogCapture log;
    app->Tap(page["items"][0]["x"].get<float>(), page["items"][0]["y"].get<float>());
    app->Tap(page["items"][3]["x"].get<float>(), page["items"][3]["y"].get<float>());
    EXPECT_EQ(
        opened,
        (std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.nebulacards.hearts"}));
    EXPECT_TRUE(log.Contains("[MORE GAMES] no store link for this platform: Word Orchard"));
}

TEST_F(MoreGamesPageTest, AnEmptyCatalogueIsFetchedAgainNextTime) {
    devserver::CatalogueServerOptions empty;
    empty.emptyGames = true;
    server.SetOptions(empty);
    Launch();
    OpenPage();
    json page = WaitForPage();
    EXPECT_TRUE(page["items"].empty());
    EXPECT_TRUE(page["error"].is_null());
    EXPECT_TRUE(m->moreGames.message->object().activeSelf());  // "No other games right now."
    Tap("moreGamesClose");
    app->Wait(0.6f);
    server.SetOptions({});
    Tap("moreGames");
    page = WaitForPage();
    EXPECT_EQ(server.RequestCount("/api/v1.0/games"), 2);
    EXPECT_EQ(page["items"].size(), 8u);
    EXPECT_FALSE(m->moreGames.message->object().activeSelf());
}

// The ways a server fails: each ends in the error shown (or an item without its picture), never a page
// that waits for ever, and the popup still closes.
TEST_F(MoreGamesPageTest, ServerFailuresShowAnErrorAndThePopupStillCloses) {
    struct Case {
        const char* what;
        bool serve;
        devserver::CatalogueServerOptions options;
        const char* errorStart;
    };
    devserver::CatalogueServerOptions garbage, slow, status;
    garbage.garbageCatalogue = true;
    slow.delaySeconds = 5;  // the page gives up after its 2 s timeout
    status.catalogueStatus = 503;
    const Case cases[] = {
        {"server down", false, {}, "network error"},
        {"garbage", true, garbage, "the catalogue is not valid"},
        {"slow", true, slow, "network error"},
        {"503", true, status, "HTTP 503"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.Stop();
        server.SetOptions(c.options);
        Launch(c.serve);
        engine::LogCapture log;
        OpenPage();
        const json page = WaitForPage();
        ASSERT_TRUE(page["error"].is_string()) << page;
        EXPECT_EQ(page["error"].get<std::string>().rfind(c.errorStart, 0), 0u) << page["error"];
        EXPECT_TRUE(page["items"].empty());
        EXPECT_TRUE(m->moreGames.message->object().activeSelf());
        EXPECT_EQ(log.Count("[MORE GAMES] data error: " + page["error"].get<std::string>()), 1);
        Tap("moreGamesClose");
        app->Wait(0.6f);
        EXPECT_FALSE(app->State()["moreGames"]["open"].get<bool>());
        server.Stop();
        server.SetOptions({});
    }
}

// A grid that already holds an item (one placed by hand) is left as it is by a fresh catalogue, and an
// item whose data holds its picture shows it without a download.
TEST_F(MoreGamesPageTest, AGridThatHoldsItemsIsNotFilled) {
    Launch();
    NEB::Tools::MoreGames::MoreGames& page = *m->moreGames.moreGames;
    NEB::Tools::MoreGames::GameItem* placed = page.ItemTemplate(m->moreGames.grid->object());
    placed->isStatic = true;
    auto data = NEB::Tools::MoreGames::GameData::Create({"h", "Hand placed", "", "", {}});
    app->Step();  // its own picture request (none exists) ends
    data->iconTexture = engine::Texture::FromPixels(1, 1, {255, 255, 255, 255});
    const int requests = server.TotalRequests();
    placed->Setup(data);
    EXPECT_TRUE(placed->hasImage());
    EXPECT_EQ(server.TotalRequests(), requests);
    OpenPage();
    const json shown = WaitForPage();
    EXPECT_EQ(Names(shown), (std::vector<std::string>{"Hand placed"}));
    EXPECT_EQ(page.gamesData.size(), 9u);  // the catalogue arrived all the same
}

TEST_F(MoreGamesPageTest, TheBackKeyClosesThePopupAndLeavesTheMenuOpen) {
    Launch();
    OpenPage();
    WaitForPage();
    app->runtime().KeyDown(engine::Key::Back);
    app->Step();
    app->runtime().KeyUp(engine::Key::Back);
    app->Wait(0.6f);
    const json s = app->State();
    EXPECT_FALSE(s["moreGames"]["open"].get<bool>());
    EXPECT_TRUE(s["screens"]["menuOpen"].get<bool>());
}

TEST_F(MoreGamesPageTest, ABrokenPictureLeavesItsItemWithoutOne) {
    devserver::CatalogueServerOptions broken;
    broken.brokenImages = {"Pyramid Sun"};
    server.SetOptions(broken);
    Launch();
    OpenPage();
    const json page = WaitForPage();
    ASSERT_EQ(page["items"].size(), 8u);
    for (const auto& item : page["items"])
        EXPECT_EQ(item["hasImage"].get<bool>(), item["name"] != "Pyramid Sun") << item;
}

}  // namespace
