#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/WinningScreen.h"
#include "economy/award/AwardFixture.h"
#include "economy/award/ConfettiBurst.h"
#include "engine/core/Log.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "table/ProgressManager.h"
#include "ui/popups/base/Underlay.h"

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kEps = 1e-6;

// The wait after roulette step i of a stop on slot w: it grows from minMax.x towards minMax.y (raised by
// easeMultiplier from the last full turn on) with the fifth power of the share of the way done.
double StepDelay(const WinningScreenUiSettings& s, int i, int w) {
    const int count = static_cast<int>(s.awards.size());
    const double target = s.nCycles * count + w;
    const int cycle = i / count + 1;
    const double lo = s.minMax.x;
    const double hi = cycle >= s.nCycles ? s.minMax.y * s.easeMultiplier : s.minMax.y;
    return lo + (hi - lo) * std::pow(i / target, 5);
}

std::vector<int> Repeat(std::vector<int> once, int times) {
    std::vector<int> out;
    for (int i = 0; i < times; ++i)
        out.insert(out.end(), once.begin(), once.end());
    return out;
}

class WinningScreenTest : public AwardFixture {};

TEST_F(WinningScreenTest,
       FiveSlotsThreeTurnsStopOnSlotTwoAfterSeventeenStepsAtTheirDelaysThenPayBlinkAndEnd) {
    Build();
    DrawSlot(2);
    WinningScreen& ws = *award.winningScreen;
    int completions = 0;
    double completedAt = -1;
    const double given = Now();
    ws.GiveAward([&] {
        ++completions;
        completedAt = Now();
    });
    EXPECT_TRUE(award.canvas->isActiveAndEnabled());
    EXPECT_TRUE(award.underlay->isUnderlayVisible);
    Step(30);
    EXPECT_EQ(WinningScreenUiState(award),
              (nlohmann::json{{"award", {{"running", true}, {"slot", -1}, {"amount", 0}}}}))
        << "no draw before the layer has faded in";
    RunAward();

    // The light: slots 0..4 three times, then 0 and 1, then the stop on 2 and its blinks; the won slot
    // stays lit under the faded layer until the next award.
    std::vector<int> expected{-1};
    const std::vector<int> turns = Repeat({0, 1, 2, 3, 4}, 3);
    expected.insert(expected.end(), turns.begin(), turns.end());
    expected.insert(expected.end(), {0, 1, 2});
    for (int blink = 0; blink < settings.nAwardFlash; ++blink)
        expected.insert(expected.end(), {-1, 2});
    EXPECT_EQ(litSequence, expected);

    // One roll per step and one more at the stop, with the win sound of a plain slot.
    const std::vector<double> rolls = Starts("rouletteTick");
    ASSERT_EQ(rolls.size(), 18u);
    EXPECT_EQ(Starts("rouletteStop").size(), 1u);
    EXPECT_TRUE(Starts("jackpot").empty());
    const double fadeIn = 4 * settings.canvasFade.duration;
    EXPECT_GE(rolls[0] - given, fadeIn - kEps);
    EXPECT_LE(rolls[0] - given, fadeIn + kFrame + kEps);
    for (int i = 0; i < 17; ++i) {
        const double d = StepDelay(settings, i, 2);
        EXPECT_GE(rolls[i + 1] - rolls[i], d - kEps) << "step " << i;
        EXPECT_LE(rolls[i + 1] - rolls[i], d + kFrame + kEps) << "step " << i;
    }
    EXPECT_DOUBLE_EQ(Starts("rouletteStop")[0], rolls[17]);

    // Paid into the record and saved awardDelay after the stop, before any coin has arrived.
    const double stop = rolls[17];
    EXPECT_GE(paidAt - stop, settings.awardDelay - kEps);
    EXPECT_LE(paidAt - stop, settings.awardDelay + kFrame + kEps);
    EXPECT_EQ(Coins(), kStartCoins + 250);
    EXPECT_EQ(storedWhenPaid, kStartCoins + 250);
    EXPECT_EQ(shownWhenPaid, std::to_string(kStartCoins));
    EXPECT_EQ(shownSequence, (std::vector<std::string>{"40", "290"}));
    EXPECT_EQ(award.result->text(), "+250 coins");

    // Blinks, fade and the final wait, then the completion with every layer off.
    const double tail =
        settings.awardDelay * (1 + 2 * settings.nAwardFlash) + 2 * settings.fadeParams.duration;
    const int waits = 1 + 2 * settings.nAwardFlash + 1;
    EXPECT_EQ(completions, 1);
    EXPECT_GE(completedAt - stop, tail - kEps);
    EXPECT_LE(completedAt - stop, tail + waits * kFrame + kEps);
    EXPECT_FALSE(award.canvas->isActiveAndEnabled());
    EXPECT_FALSE(award.underlay->isUnderlayVisible);
    EXPECT_FLOAT_EQ(award.canvas->object().GetComponent<engine::GroupOpacity>()->alpha, 0);
    EXPECT_EQ(WinningScreenUiState(award),
              (nlohmann::json{{"award", {{"running", false}, {"slot", 2}, {"amount", 250}}}}));
}

// A plain slot splashes two coins per whole hundred it pays, from the slot; one worth less than 100
// launches none, so the counter keeps the old balance although the coins are paid and saved.
struct SplashCase {
    const char* name;
    std::int32_t amount;
    int coins;
};

class SlotSplashTest : public AwardFixture, public ::testing::WithParamInterface<SplashCase> {};

TEST_P(SlotSplashTest, TheSlotLaunchesItsCoinsAndTheCounterShowsTheNewBalanceWhenTheFirstArrives) {
    const SplashCase c = GetParam();
    settings.awards = {1000, c.amount, 100, 100, 100};
    Build();
    DrawSlot(1);
    int completions = 0;
    award.winningScreen->GiveAward([&] { ++completions; });
    RunAward();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(mostCoinsInFlight, c.coins);
    EXPECT_EQ(Coins(), kStartCoins + c.amount);
    EXPECT_EQ(StoredCoins(), kStartCoins + c.amount);
    const std::string paid = std::to_string(kStartCoins + c.amount);
    if (c.coins > 0)
        EXPECT_EQ(shownSequence, (std::vector<std::string>{"40", paid}));
    else
        EXPECT_EQ(shownSequence, (std::vector<std::string>{"40"}));
}

INSTANTIATE_TEST_SUITE_P(Amounts, SlotSplashTest,
                         ::testing::Values(SplashCase{"Worth100", 100, 2}, SplashCase{"Worth250", 250, 4},
                                           SplashCase{"Worth199", 199, 2}, SplashCase{"Worth500", 500, 10},
                                           SplashCase{"Worth99", 99, 0}),
                         [](const ::testing::TestParamInfo<SplashCase>& info) { return info.param.name; });

TEST_F(WinningScreenTest, TheJackpotPlaysConfettiAndTwoSplashesAndTheCounterPassesThroughTheHalfwayValue) {
    settings.awards = {1001, 100, 250, 150, 500};  // odd, so the halfway value is rounded down
    Build();
    DrawSlot(0);
    award.winningScreen->GiveAward({});
    bool confettiSeen = false;
    for (int i = 0; i < 600 && paidAt < 0; ++i) {
        Step();
        if (Coins() != kStartCoins)
            paidAt = Now();
    }
    ASSERT_GE(paidAt, 0);
    confettiSeen = award.confetti->isPlaying();
    RunAward();

    EXPECT_TRUE(confettiSeen);
    EXPECT_EQ(Starts("rouletteTick").size(), 16u) << "three full turns, then the stop on slot 0";
    EXPECT_EQ(Starts("jackpot").size(), 1u);
    EXPECT_TRUE(Starts("rouletteStop").empty());
    EXPECT_EQ(mostCoinsInFlight, 13) << "6 coins, then 7 more while the first are still flying";
    EXPECT_EQ(Coins(), kStartCoins + 1001);
    EXPECT_EQ(StoredCoins(), kStartCoins + 1001);
    EXPECT_EQ(shownSequence, (std::vector<std::string>{"40", "540", "1041"}));
}

TEST_F(WinningScreenTest, ASecondAwardStopsTheFirstWhoseCompletionNeverRunsAndStartsOverWithEverySlotUnlit) {
    Build();
    WinningScreen& ws = *award.winningScreen;
    int first = 0, second = 0;

    // Stopped in the middle of the roulette: nothing paid.
    DrawSlot(3);
    ws.GiveAward([&] { ++first; });
    Step(150);
    ASSERT_NE(ws.litSlot(), -1);
    DrawSlot(4);
    ws.GiveAward([&] { ++second; });
    EXPECT_EQ(ws.litSlot(), -1);
    EXPECT_EQ(ws.drawnSlot(), -1);

    // Stopped again after it has paid, while its coins fly: those coins stay paid.
    for (int i = 0; i < 900 && Coins() == kStartCoins; ++i)
        Step();
    ASSERT_EQ(Coins(), kStartCoins + 500);
    Step(20);
    DrawSlot(2);
    ws.GiveAward([&] { ++second; });
    EXPECT_EQ(ws.litSlot(), -1);
    RunAward();

    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1) << "only the last award completes";
    EXPECT_EQ(Coins(), kStartCoins + 500 + 250);
    EXPECT_EQ(StoredCoins(), kStartCoins + 500 + 250);
    EXPECT_EQ(Shown(), std::to_string(kStartCoins + 750));
    EXPECT_FALSE(award.canvas->isActiveAndEnabled());
}

TEST_F(WinningScreenTest, WithoutACoinEffectTheCoinsArePaidAndSavedAndTheAwardStillEnds) {
    withCoinEffect = false;
    Build();
    DrawSlot(4);
    int completions = 0;
    award.winningScreen->GiveAward([&] { ++completions; });
    RunAward();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Coins(), kStartCoins + 500);
    EXPECT_EQ(StoredCoins(), kStartCoins + 500);
    EXPECT_EQ(shownSequence, (std::vector<std::string>{"40"})) << "no coin arrives to refresh the counter";
}

TEST_F(WinningScreenTest, AWonGameRunsTheAwardThroughTheProgressManagerAndCompletesTheWinAfterIt) {
    Build();
    DrawSlot(1);
    int completed = 0;
    auto sub = t.progress->OnGameWonCompleted.SubscribeScoped([&] { ++completed; });
    t.progress->GameWon();
    EXPECT_TRUE(award.winningScreen->isRunning());
    RunAward();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Coins(), kStartCoins + 100);
    EXPECT_EQ(StoredCoins(), kStartCoins + 100);
}

TEST(WinningScreenDraw, TheEngineDrawCoversEverySlotAndNothingElse) {
    std::vector<int> hits(5, 0);
    for (int i = 0; i < 2000; ++i) {
        const int w = WinningScreen::DrawSlot(5);
        ASSERT_GE(w, 0);
        ASSERT_LT(w, 5);
        ++hits[static_cast<std::size_t>(w)];
    }
    for (int h : hits)
        EXPECT_GT(h, 300);
    EXPECT_EQ(WinningScreen::DrawSlot(0), 0);
}

}  // namespace
