/*
 * Checks a deal from StartGame until play opens: 28 cards go onto seven columns, the column tops
 * turn face up on a timed schedule, three stock cards are drawn and CurrentGameState goes from
 * Idle to Playing. The tests move time forward through the fixture's Step, Wait or DealAndSettle,
 * then read the columns, the stock, the events and the sounds. Some break into a running deal with
 * a second StartGame or an orientation change, and the last one stops and continues a settled
 * game.
 */
#include <array>

#include "TableFixture.h"
#include "table/CardManager.h"
#include "table/GameController.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "ui/state/GameManager.h"

TEST_F(TableFixture, DealLaysOutTheColumnsAndTheStock) {
    int started = 0, completed = 0;
    // The state has to be read inside the handler: by the time DealAndSettle returns it is already
    // Playing, so a later check could not show that the event came while the game was still Idle.
    auto s1 = t.gameController->OnGameStarted.SubscribeScoped([&] {
        ++started;
        EXPECT_EQ(GameManager::CurrentGameState, GameState::Idle);
    });
    auto s2 = t.gameController->OnGameStartCompleted.SubscribeScoped([&] { ++completed; });
    DealAndSettle();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t.gameController->IsGameRunning);
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Playing);
    // Column i gets i + 1 cards, together 1 + 2 + ... + 7 = 28, and only the last one (k == i)
    // lies face up.
    for (int i = 0; i < 7; ++i) {
        Tableau* column = t.tableau[static_cast<std::size_t>(i)];
        ASSERT_EQ(column->cardCount, i + 1);
        for (int k = 0; k <= i; ++k) {
            Card* card = column->cardStack[static_cast<std::size_t>(k)];
            EXPECT_EQ(card->isOpen, k == i) << "column " << i << " card " << k;
            EXPECT_EQ(card->tableauIndex, k);
            EXPECT_EQ(card->transform().position(), column->GetCardPostion(k));
            // The link stays null even for covered cards. In column 6 the cards 0 to 5 lie under
            // others, yet the deal sets no cardOnTop for them.
            EXPECT_EQ(card->cardOnTop, nullptr);
        }
    }
    // 52 - 28 = 24 cards remain outside the columns. The three drawn cards still count among these
    // 24, so drawing moves deckIndex to 3 without shrinking the list.
    EXPECT_EQ(t.gameController->GetGameCards().size(), 24u);
    EXPECT_EQ(t.stock->CardsCount(), 3);
    EXPECT_EQ(t.stock->deckIndex, 3);
    EXPECT_TRUE(t.undoController->GetMoves().empty()) << "the deal's draw is not recorded";
    EXPECT_EQ(Played("startSound"), 1);
    EXPECT_EQ(Played("cardOpen"), 0) << "the deal turns its tops without sound";
}

TEST_F(TableFixture, DealTurnsTopsOnScheduleAndOpensPlayAfterTheStockDelay) {
    const double start = Now();
    t.gameController->StartGame();
    std::array<double, 7> opened{};
    // -1 marks a top not yet seen open, so only the first frame that shows it open is stored. A
    // top that never turns keeps -1 and fails the lower bound below.
    opened.fill(-1);
    double playing = -1;
    // 200 frames of 1/60 s cover about 3.3 s, well past the last top at 1.70 s.
    for (int frame = 0; frame < 200; ++frame) {
        Step();
        const double elapsed = Now() - start;
        for (int i = 0; i < 7; ++i) {
            Card* top = t.tableau[static_cast<std::size_t>(i)]->TopCard();
            if (opened[static_cast<std::size_t>(i)] < 0 && top->isOpen)
                opened[static_cast<std::size_t>(i)] = elapsed;
        }
        if (playing < 0 && GameManager::CurrentGameState == GameState::Playing)
            playing = elapsed;
    }
    const double frame = 1.0 / 60.0;
    for (int i = 0; i < 7; ++i) {
        // Column 0 is due at 1.40 s and column 6 at 1.40 + 0.05 * 6 = 1.70 s. The tops are looked
        // at only after a Step, so a turn may be seen up to one frame late; the 1e-4 absorbs
        // rounding.
        const double due = 1.40 + 0.05 * i;
        EXPECT_GE(opened[static_cast<std::size_t>(i)], due - 1e-4) << "column " << i;
        EXPECT_LE(opened[static_cast<std::size_t>(i)], due + frame + 1e-4) << "column " << i;
    }
    // Play opens one more 0.05 s interval after the last top, at 1.75 s, plus the stock delay from
    // the settings.
    const double stockStep = 1.75 + t.settings->gameParams.stockDelay;
    EXPECT_GE(playing, stockStep - 1e-4);
    EXPECT_LE(playing, stockStep + frame + 1e-4);
    EXPECT_EQ(t.stock->CardsCount(), 3);
}

TEST_F(TableFixture, DuringTheDealStockTapsAndDoubleClicksDoNothingButOpenTopsDrag) {
    t.gameController->StartGame();
    // At 1.6 s the top of column 0, due at 1.40 s, is open, while the stock step that starts play
    // is still ahead.
    Wait(1.6f);
    ASSERT_EQ(GameManager::CurrentGameState, GameState::Idle);
    Card* first = t.tableau[0]->TopCard();
    ASSERT_TRUE(first->isOpen);
    Tap(ScreenOf(t.stock->transform().position()));
    EXPECT_EQ(t.stock->CardsCount(), 0);
    EXPECT_TRUE(t.undoController->GetMoves().empty());
    t.gameController->DoubleClick(first);
    EXPECT_EQ(first->cardTableau, t.tableau[0]);
    EXPECT_EQ(t.tableau[0]->cardCount, 1);
    EXPECT_EQ(first->cardStatus, CardStatus::Tableau);
    // An open card can be picked up although the state is Idle, so dragging does not wait for play
    // to open as the stock does.
    Press(ScreenOf(first));
    EXPECT_TRUE(first->dragStarted());
    EXPECT_EQ(t.gameController->dragCard, first);
    Release(ScreenOf(first));
    EXPECT_FALSE(first->dragStarted());
}

TEST_F(TableFixture, StartingAgainDuringTheDealRedealsAllCards) {
    int completed = 0;
    auto sub = t.gameController->OnGameStartCompleted.SubscribeScoped([&] { ++completed; });
    t.gameController->StartGame();
    // The restart at 0.8 s comes before the first top turns at 1.40 s. The second deal has to take
    // back the cards already laid out, or the columns would hold more than 28 in the end.
    Wait(0.8f);
    t.gameController->StartGame();
    Wait(3.0f);
    EXPECT_EQ(completed, 1) << "the killed deal never completes";
    int onTable = 0;
    for (Tableau* column : t.tableau)
        onTable += column->cardCount;
    EXPECT_EQ(onTable, 28);
    EXPECT_EQ(t.gameController->GetGameCards().size(), 24u);
    for (Tableau* column : t.tableau) {
        for (std::size_t k = 0; k < column->cardStack.size(); ++k) {
            EXPECT_EQ(column->cardStack[k]->transform().position(),
                      column->GetCardPostion(static_cast<int>(k)));
        }
    }
}

TEST_F(TableFixture, FinishingTheDealAtOnceTurnsTopsDrawsAndCompletes) {
    int completed = 0;
    auto sub = t.gameController->OnGameStartCompleted.SubscribeScoped([&] { ++completed; });
    t.gameController->StartGame();
    Wait(0.5f);  // cards still flying, no top turned yet
    ASSERT_TRUE(t.gameController->IsDealing());
    // The change ends the deal inside the call. No frame runs before the checks, so the state, the
    // draw, the open tops and the final card positions must all be in place when it returns.
    t.gameController->OnOrientationChange(ViewportHandler::OrientationEnum::Landscape);
    EXPECT_FALSE(t.gameController->IsDealing());
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Playing);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.stock->CardsCount(), 3);
    for (Tableau* column : t.tableau) {
        EXPECT_TRUE(column->TopCard()->isOpen);
        for (std::size_t k = 0; k < column->cardStack.size(); ++k) {
            EXPECT_EQ(column->cardStack[k]->transform().position(),
                      column->GetCardPostion(static_cast<int>(k)));
        }
    }
    Wait(2.0f);
    EXPECT_EQ(completed, 1) << "the killed timeline raises nothing later";
    // Outside a deal the orientation change only turns tops and draws nothing more.
    const int deckIndex = t.stock->deckIndex;
    t.gameController->OnOrientationChange(ViewportHandler::OrientationEnum::Landscape);
    EXPECT_EQ(t.stock->deckIndex, deckIndex);
    EXPECT_EQ(completed, 1);
}

TEST_F(TableFixture, StopAndContinueKeepTheTable) {
    DealAndSettle();
    std::array<engine::Vec3, 7> tops;
    for (int i = 0; i < 7; ++i)
        tops[static_cast<std::size_t>(i)] =
            t.tableau[static_cast<std::size_t>(i)]->TopCard()->transform().position();
    int continued = 0;
    auto sub = t.gameController->OnGameContinued.SubscribeScoped([&] { ++continued; });
    t.gameController->StopGame();
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Idle);
    // Time runs on while the game is stopped, so a card that still moved would show up as a
    // changed position below.
    Wait(0.5f);
    t.gameController->ContinueGame();
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Playing);
    EXPECT_EQ(continued, 1);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(t.tableau[static_cast<std::size_t>(i)]->TopCard()->transform().position(),
                  tops[static_cast<std::size_t>(i)]);
    }
}
