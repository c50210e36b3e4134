#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/CoinsUi.h"
#include "scene/TableBuilder.h"
#include "scene/WinningScreenUi.h"
#include "support/HeadlessApp.h"

class SaveController;

// The table, a save controller starting at 40 coins, the coin counter and effects and the award, built
// headless and stepped in fixed 1/60 s frames. A test may change the award's settings or inputs and the
// window size before Build(); the winning slot is chosen by the test.
class AwardFixture : public ::testing::Test {
  protected:
    static constexpr int kStartCoins = 40;

    void TearDown() override;
    void Build();

    engine::Scene& scene() { return app->scene(); }
    void Step(int frames = 1) { app->Step(frames); }
    double Now() { return scene().time().time(); }
    // Makes the next draws land on `slot`.
    void DrawSlot(int slot);

    // Steps frame by frame until the award has ended (at most `seconds`), recording what changes.
    void RunAward(float seconds = 30);

    // Game-time starts of a clip ("rouletteTick", "rouletteStop", "jackpot", ...).
    std::vector<double> Starts(const std::string& clip);
    int Coins() const;
    int StoredCoins();
    const std::string& Shown() const;
    int ActiveCoins();

    WinningScreenUiSettings settings;
    bool withCoinEffect = true;
    int windowWidth = 1080;
    int windowHeight = 1920;

    std::unique_ptr<testsupport::HeadlessApp> app;
    SaveController* save = nullptr;
    TableObjects t;
    CoinsUiObjects coins;
    WinningScreenUiObjects award;

    // Recorded by RunAward: each slot lit in turn (a new entry whenever the lit slot changes, -1 for
    // none), each balance the counter showed, and the most coins in flight at once.
    std::vector<int> litSequence;
    std::vector<std::string> shownSequence;
    int mostCoinsInFlight = 0;
    // The frame the record's balance changed in: its time, what the counter showed then and what the
    // stored record said.
    double paidAt = -1;
    std::string shownWhenPaid;
    int storedWhenPaid = 0;
};
