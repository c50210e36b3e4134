// A game killed at any moment after a pack's Buy credits, once it runs again, every purchase the
// store counts exactly once: never lost, never twice.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/system/Preferences.h"
#include "player/PlayerData.h"
#include "scene/GameHooks.h"
#include "scene/MainScene.h"
#include "support/HeadlessApp.h"

namespace {

std::unique_ptr<testsupport::HeadlessApp> Start(const std::filesystem::path& dir) {
    return std::make_unique<testsupport::HeadlessApp>(
        MakeGameHooks(MainSceneSettings{}), 12345, [&](engine::AppOptions& o) { o.dataDir = dir.string(); });
}

void TapButton(testsupport::HeadlessApp& app, const char* name) {
    const nlohmann::json b = app.State()["buttons"][name];
    app.Tap(b["x"].get<float>(), b["y"].get<float>());
}

// The child: buys one 100-coin pack, tells the parent through `ready` the moment Buy is pressed, and
// plays on slowly (a frame per millisecond) until it is killed.
[[noreturn]] void BuyUntilKilled(const std::filesystem::path& dir, int ready) {
    engine::Log::SetQuiet(true);
    auto app = Start(dir);
    app->Wait(1.0f);  // the store initialises and delivers what is unconfirmed
    TapButton(*app, "menu");
    app->Wait(0.8f);
    TapButton(*app, "menuCoinShop");
    app->Wait(0.8f);
    const nlohmann::json pack = app->State()["shop"]["packs"][0];
    app->Tap(pack["x"].get<float>(), pack["y"].get<float>());
    TapButton(*app, "storeBuy");
    const char byte = 1;
    (void)!write(ready, &byte, 1);
    for (;;) {
        app->Step(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(PurchaseCrashTest, EveryPurchaseTheStoreCountsIsCreditedExactlyOnceAfterAKill) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("purchase-crash-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::mt19937 random(7);
    constexpr int kRuns = 14;
    for (int run = 0; run < kRuns; ++run) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            BuyUntilKilled(dir, fds[1]);
        }
        close(fds[1]);
        char byte = 0;
        const bool bought = read(fds[0], &byte, 1) == 1;
        close(fds[0]);
        // From at once to well after the delivery (half a second of game time at a frame per ms).
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 90000)(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(bought) << "run " << run << " ended before its purchase";
    }

    // Start once more and let the store deliver what it still holds, and the game confirm it.
    auto app = Start(dir);
    app->Wait(2.0f);
    app->runtime().preferences().Flush();
    app->Step(3);
    const nlohmann::json state = app->State();
    EXPECT_EQ(state["store"]["unconfirmed"], 0);
    std::ifstream ledgerFile(dir / "store-sim.json");
    const nlohmann::json ledger = nlohmann::json::parse(ledgerFile);
    const std::size_t transactions = ledger["transactions"].size();
    EXPECT_GE(transactions,
              static_cast<std::size_t>(kRuns) / 2);  // most kills came after the Buy reached the ledger
    EXPECT_EQ(state["coins"], static_cast<int>(transactions) * 100);
    app.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
