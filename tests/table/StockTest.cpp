/*
 * Drives the stock of a fully built table with taps and compares the shown cards, the draw index,
 * the pile picture and the undo records. MakeStock replaces the game's card list with a known
 * sequence, so expected draws are written as indexes into it. TapStock waits out the flight,
 * because a drawn card becomes playable only once it lands; tests about cards in flight tap
 * directly. TakeCard, AddCard and UndoMove are called on the stock itself to check that list,
 * index and shown cards stay in step.
 */
#include <vector>

#include "TableFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "table/GameController.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "ui/state/GameManager.h"

namespace {
class StockFixture : public TableFixture {
  protected:
    // A stock of n cards (no aces, so nothing here is playable home) with nothing shown yet.
    std::vector<Card*> MakeStock(int n) {
        // Must run before the list is filled, because it deals and then clears that same list.
        ClearTable();
        std::vector<Card*> cards;
        for (Card* card : t.cardManager->GetCards()) {
            if (static_cast<int>(cards.size()) == n)
                break;
            // number is zero-based, so 0 is the ace. If fewer than n cards qualify, the stock is
            // simply shorter.
            if (card->number != 0)
                cards.push_back(card);
        }
        t.gameController->GetGameCards() = cards;
        t.stock->deckIndex = 0;
        return cards;
    }
    void TapStock() {
        Tap(ScreenOf(t.stock->transform().position()));
        Wait(0.6f);  // the draw lands
    }
    // Returns a copy, so a list kept by a test does not change with later draws.
    std::vector<Card*> Shown() const { return t.stock->stockStack; }
    bool PileVisible() const { return t.stockPile->enabled(); }
};
}  // namespace

TEST_F(StockFixture, TapsWalkThePileThreeAtATimeAndStartOver) {
    const std::vector<Card*> cards = MakeStock(24);
    // Played counts from the start of the app and so includes the deal; only the difference
    // belongs to this test.
    const int soundsBefore = Played("stockSound");
    int started = 0, finished = 0;
    auto a = t.stock->OnStockSwapStarted.SubscribeScoped([&] { ++started; });
    auto b = t.stock->OnStockSwapFinished.SubscribeScoped([&] { ++finished; });
    for (int draw = 0; draw < 8; ++draw) {
        TapStock();
        const std::vector<Card*> expected{cards[3 * draw], cards[3 * draw + 1], cards[3 * draw + 2]};
        EXPECT_EQ(Shown(), expected) << "draw " << draw;
        // 24 cards make exactly 8 draws: draws 0 to 6 leave cards in the pile, draw 7 shows 21, 22
        // and 23 and the pile picture goes.
        EXPECT_EQ(PileVisible(), draw < 7) << "draw " << draw;
    }
    // The index wraps to 0 instead of resting at 24, which is why the ninth tap shows the first
    // three cards again.
    EXPECT_EQ(t.stock->deckIndex, 0);
    EXPECT_TRUE(t.stock->deckCleared);
    TapStock();
    EXPECT_EQ(Shown(), (std::vector<Card*>{cards[0], cards[1], cards[2]}));
    EXPECT_TRUE(PileVisible());
    EXPECT_EQ(started, 9);
    EXPECT_EQ(finished, 9);
    EXPECT_EQ(t.undoController->GetMoves().size(), 9u);
    // A record holds the state before its draw: 0 for the first tap, 3 for the second.
    EXPECT_EQ(t.undoController->GetMoves()[0].stockSize, 0);
    EXPECT_EQ(t.undoController->GetMoves()[1].stockSize, 3);
    EXPECT_EQ(t.undoController->GetMoves()[1].moveType, MoveType::Stock);
    EXPECT_EQ(Played("stockSound") - soundsBefore, 9);
}

TEST_F(StockFixture, PlayingTheLastShownCardFollowsTheIndexRule) {
    const std::vector<Card*> cards = MakeStock(24);
    TapStock();
    TapStock();  // shows 3, 4, 5
    EXPECT_EQ(t.stock->TakeCard(), cards[5]);
    EXPECT_EQ(t.gameController->GetGameCards().size(), 23u);
    // The index was 6 after two draws. Removing cards[5] moves the later cards down one place, so
    // cards[6] now sits at 5 and the index must follow, or the next draw would skip it.
    EXPECT_EQ(t.stock->deckIndex, 5);
    EXPECT_EQ(Shown(), (std::vector<Card*>{cards[3], cards[4]}));
    EXPECT_TRUE(cards[4]->isOpen);
    EXPECT_FALSE(cards[3]->isOpen);
    TapStock();
    EXPECT_EQ(Shown(), (std::vector<Card*>{cards[6], cards[7], cards[8]}));
}

TEST_F(StockFixture, OnlyTheLastDrawnCardIsPlayableAndOnlyOnceItLanded) {
    MakeStock(10);
    // A direct tap, without the wait in TapStock, leaves the cards in the air for the first check.
    Tap(ScreenOf(t.stock->transform().position()));
    ASSERT_EQ(t.stock->CardsCount(), 3);
    EXPECT_FALSE(Shown()[2]->isOpen) << "still flying";
    Wait(0.6f);
    EXPECT_FALSE(Shown()[0]->isOpen);
    EXPECT_FALSE(Shown()[1]->isOpen);
    EXPECT_TRUE(Shown()[2]->isOpen);
    for (int i = 0; i < 3; ++i) {
        // Only x and y come from the slot; depth is 0, -1, -2 by place in the waste.
        const engine::Vec3 slot = t.stock->cardPositions[static_cast<std::size_t>(i)]->transform().position();
        EXPECT_EQ(Shown()[static_cast<std::size_t>(i)]->transform().position(),
                  (engine::Vec3{slot.x, slot.y, -static_cast<float>(i)}));
        // All three show their own sprite although only the last has isOpen set: on the waste that
        // flag marks the playable card, not the visible one.
        EXPECT_EQ(Shown()[static_cast<std::size_t>(i)]->cardPicture->sprite(),
                  Shown()[static_cast<std::size_t>(i)]->cardSprite);
    }
}

TEST_F(StockFixture, PlayingAllThreeDrawsTheNextThreeWithoutARecord) {
    const std::vector<Card*> cards = MakeStock(9);
    TapStock();
    ASSERT_EQ(t.undoController->GetMoves().size(), 1u);
    t.stock->TakeCard();
    t.stock->TakeCard();
    // The third take empties the waste, and the stock refills it within the call. The one record
    // is still that of the tap.
    t.stock->TakeCard();
    EXPECT_EQ(Shown(), (std::vector<Card*>{cards[3], cards[4], cards[5]}));
    EXPECT_EQ(t.undoController->GetMoves().size(), 1u);
}

TEST_F(StockFixture, LastCardsAreRightAlignedAndAFullyShownRestOnlyHidesThePile) {
    const std::vector<Card*> cards = MakeStock(4);
    TapStock();  // 0, 1, 2 shown
    t.stock->TakeCard();
    t.stock->TakeCard();  // two left in all, one shown
    ASSERT_EQ(t.stock->CardsCount(), 1);
    TapStock();
    ASSERT_EQ(t.stock->CardsCount(), 2);
    for (int i = 0; i < 2; ++i) {
        // Two cards use slots 1 and 2 and leave slot 0 free, hence i + 1.
        const engine::Vec3 slot =
            t.stock->cardPositions[static_cast<std::size_t>(i + 1)]->transform().position();
        EXPECT_EQ(Shown()[static_cast<std::size_t>(i)]->transform().position().xy(), slot.xy()) << i;
    }
    EXPECT_TRUE(Shown()[1]->isOpen);
    // The playable card flies back to its own (right-aligned) slot.
    EXPECT_EQ(t.stock->GetCardPosition().xy(), t.stock->cardPositions[2]->transform().position().xy());
    int started = 0;
    // Subscribed after the earlier draws, so the counter sees only the tap below.
    auto sub = t.stock->OnStockSwapStarted.SubscribeScoped([&] { ++started; });
    const std::size_t records = t.undoController->GetMoves().size();
    TapStock();
    EXPECT_EQ(started, 0);
    EXPECT_EQ(t.undoController->GetMoves().size(), records);
    EXPECT_FALSE(PileVisible());
    EXPECT_EQ(t.stock->CardsCount(), 2);
}

TEST_F(StockFixture, IdleTapDrawsNothing) {
    MakeStock(10);
    const int soundsBefore = Played("stockSound");
    // Set after MakeStock, because ClearTable leaves the state at Playing.
    GameManager::CurrentGameState = GameState::Idle;
    TapStock();
    EXPECT_EQ(t.stock->CardsCount(), 0);
    EXPECT_TRUE(t.undoController->GetMoves().empty());
    EXPECT_EQ(Played("stockSound"), soundsBefore);
}

TEST_F(StockFixture, UndoOfADrawRebuildsThePreviousWaste) {
    const std::vector<Card*> cards = MakeStock(12);
    TapStock();
    TapStock();
    const GameMove last = t.undoController->GetMoves().back();
    t.stock->UndoMove(last);
    EXPECT_EQ(Shown(), (std::vector<Card*>{cards[0], cards[1], cards[2]}));
    EXPECT_EQ(t.stock->deckIndex, 3);
    EXPECT_TRUE(cards[2]->isOpen) << "rebuilt without animation, playable at once";
    // At the end of the pile the step back wraps around.
    for (int i = 0; i < 3; ++i)
        TapStock();  // 3-5, 6-8, 9-11: the pile ran out
    ASSERT_EQ(t.stock->deckIndex, 0);
    // The index is 0 here, so stepping back has to count from the end of the list: the last draw
    // was 9 to 11, the one before it 6 to 8.
    t.stock->UndoMove(t.undoController->GetMoves().back());
    EXPECT_EQ(Shown(), (std::vector<Card*>{cards[6], cards[7], cards[8]}));
}

TEST_F(StockFixture, CardPutBackOnTheWasteBecomesItsPlayableTop) {
    const std::vector<Card*> cards = MakeStock(6);
    TapStock();
    Card* played = t.stock->TakeCard();  // 0, 1 shown
    ASSERT_EQ(played, cards[2]);
    t.stock->AddCard(played, false);
    EXPECT_EQ(Shown(), (std::vector<Card*>{cards[0], cards[1], cards[2]}));
    EXPECT_TRUE(played->isOpen);
    EXPECT_FALSE(cards[1]->isOpen);
    EXPECT_EQ(played->cardStatus, CardStatus::Stock);
    // The card returns to its old place in the list, not to the end, and the index moves past it
    // again, so the draw order is unchanged.
    EXPECT_EQ(t.gameController->GetGameCards()[2], played);
    EXPECT_EQ(t.stock->deckIndex, 3);
}

TEST_F(StockFixture, OrientationRelayKeepsTheWasteTopPlayable) {
    MakeStock(10);
    Tap(ScreenOf(t.stock->transform().position()));
    Step(2);  // in flight
    t.stock->KillDrawAnimation();
    t.stock->RepostionCards();
    EXPECT_TRUE(Shown()[2]->isOpen);
    EXPECT_EQ(Shown()[2]->transform().localEulerAngles(), (engine::Vec3{0, 0, 0}));
    // A second is longer than the draw, so a flight that was still running would have turned the
    // card by now.
    Wait(1.0f);
    EXPECT_EQ(Shown()[2]->transform().localEulerAngles(), (engine::Vec3{0, 0, 0}));
}
