// The first deal as a player sees it: it starts by itself once the table has settled after launch,
// flies the column cards in, turns the seven tops one after another and then opens the game with the
// first draw; until then taps on the stock and on cards do nothing.
#include <array>
#include <cmath>

#include "SceneFixture.h"
#include "engine/core/Scene.h"
#include "scene/FirstDealStarter.h"
#include "scene/TableInvariants.h"
#include "table/Card.h"
#include "table/GameController.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "ui/state/GameManager.h"

namespace {

using LaunchDealTest = SceneFixture;

TEST_F(LaunchDealTest, DealStartsAfterTheLaunchReLayAndOpensTheGameAtItsStockStep) {
    Launch();
    double dealStart = -1;
    std::int64_t dealFrame = -1;
    auto started = t().gameController->OnGameStarted.SubscribeScoped([&] {
        dealStart = app().scene().time().time();
        dealFrame = frame();
    });
    int completed = 0;
    auto done = t().gameController->OnGameStartCompleted.SubscribeScoped([&] { ++completed; });

    // Launch: the viewport raises its completion in frame 2, the table moves in frame 3 and the
    // columns take their height in frame 4; the deal comes after that.
    app().Step(FirstDealStarter::kSettleFrames + 2);
    ASSERT_EQ(dealFrame, 2 + FirstDealStarter::kSettleFrames);
    EXPECT_TRUE(t().gameController->IsGameRunning);

    std::array<double, 7> turned{};
    turned.fill(-1);
    double playing = -1;
    bool tappedDuringDeal = false;
    while (app().scene().time().time() - dealStart < 2.5) {
        const double now = app().scene().time().time() - dealStart;
        if (playing < 0 && GameManager::CurrentGameState == GameState::Playing) {
            playing = now;
            EXPECT_EQ(t().stock->CardsCount(), 3) << "the first draw comes with the state";
        }
        // Once Playing, the deal never sets the game back to Idle.
        EXPECT_EQ(GameManager::CurrentGameState == GameState::Playing, playing >= 0) << "at " << now;
        if (!tappedDuringDeal && now > 1.0) {
            // Halfway: a stock tap draws nothing.
            tappedDuringDeal = true;
            const engine::Vec2 stock = ScreenOf(t().stock->transform().position());
            app().Tap(stock.x, stock.y);
            EXPECT_EQ(t().stock->CardsCount(), 0);
            EXPECT_EQ(t().stock->deckIndex, 0);
            continue;
        }
        for (std::size_t k = 0; k < 7; ++k) {
            if (turned[k] < 0 && t().tableau[k]->TopCard()->isOpen)
                turned[k] = now;
        }
        app().Step();
    }
    // Tops turn at 1.40, 1.45, ... 1.70 s, the stock step at 1.75 + 0.25 s: each in the first frame at
    // or after its time (0.1 ms of slack for the float clock).
    const double frameSeconds = 1.0 / 60;
    for (std::size_t k = 0; k < 7; ++k) {
        const double at = 1.40 + 0.05 * static_cast<double>(k);
        EXPECT_GE(turned[k], at - 1e-4) << "column " << k;
        EXPECT_LT(turned[k], at + frameSeconds + 1e-4) << "column " << k;
    }
    EXPECT_GE(playing, 2.0 - 1e-4);
    EXPECT_LT(playing, 2.0 + frameSeconds + 1e-4);
    EXPECT_EQ(completed, 1);
    Settle();
    EXPECT_TRUE(CheckTableInvariants(t()).empty());
}

TEST_F(LaunchDealTest, DealtCardsLieWhereTheirColumnsSayOnScreen) {
    LaunchAndSettle();
    for (std::size_t k = 0; k < 7; ++k) {
        const Tableau* column = t().tableau[k];
        ASSERT_EQ(column->cardCount, static_cast<int>(k) + 1);
        for (int i = 0; i < column->cardCount; ++i) {
            const Card* card = column->cardStack[static_cast<std::size_t>(i)];
            EXPECT_EQ(card->isOpen, i == column->cardCount - 1);
            const engine::Vec3 p = card->transform().position();
            const engine::Vec3 want = column->GetCardPostion(i);
            EXPECT_NEAR(p.x, want.x, 1e-4f);
            EXPECT_NEAR(p.y, want.y, 1e-4f);
        }
    }
}

}  // namespace
