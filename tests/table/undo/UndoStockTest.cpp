// Undo of draws and of moves off the waste: undo puts back exactly the waste, the stock list and the
// draw index of before, so the taps that follow show the same cards as they would have.
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "table/undo/TableUiFixture.h"
#include "ui/state/GameManager.h"

namespace {

// What a player sees of the stock, and the list behind it.
struct StockView {
    std::vector<Card*> shown;
    std::vector<engine::Vec2> places;  // of the shown cards
    std::vector<bool> playable;
    int deckIndex = 0;
    bool pileVisible = false;
    std::vector<Card*> list;
    bool operator==(const StockView&) const = default;
};

std::ostream& operator<<(std::ostream& out, const StockView& v) {
    out << "shown";
    for (std::size_t i = 0; i < v.shown.size(); ++i) {
        out << ' ' << CardCode(v.shown[i]->suit, v.shown[i]->number) << (v.playable[i] ? "*" : "") << '('
            << v.places[i].x << ',' << v.places[i].y << ')';
    }
    out << " index " << v.deckIndex << (v.pileVisible ? " pile" : " no pile") << " list";
    for (const Card* c : v.list)
        out << ' ' << CardCode(c->suit, c->number);
    return out;
}

class UndoStock : public TableUiFixture {
  protected:
    StockView View() {
        StockView v;
        v.shown = t.stock->stockStack;
        for (const Card* c : v.shown) {
            v.places.push_back(c->transform().position().xy());
            v.playable.push_back(c->isOpen);
        }
        v.deckIndex = t.stock->deckIndex;
        v.pileVisible = t.stockPile->enabled();
        v.list = t.gameController->GetGameCards();
        return v;
    }
    // Plays the waste's top card off the table (into column 6, out of the way).
    void PlayWasteTop() {
        Card* card = t.stock->TakeCard();
        ASSERT_NE(card, nullptr);
        t.tableau[6]->AddCard(card, false);
        Wait(0.6f);  // an automatic draw lands
    }
    void Run(const std::string& script) {
        for (char step : script) {
            if (step == 'T')
                TapStock();
            else
                PlayWasteTop();
        }
    }
};

struct DrawCase {
    const char* name;
    int stockSize;
    const char* before;  // T: a tap on the stock, P: the waste's top card is played
    // The pile picture shows after the undo only while more than three cards are left in all, as after
    // every draw. A take off the waste leaves the picture as the last draw set it, so the table before
    // the undone draw may still have shown it.
    bool pileAfterUndo = true;
};

std::ostream& operator<<(std::ostream& out, const DrawCase& c) {
    return out << c.name << " (" << c.stockSize << " cards, " << c.before << ")";
}

class UndoOfADraw : public UndoStock, public ::testing::WithParamInterface<DrawCase> {};

}  // namespace

TEST_P(UndoOfADraw, RestoresTheWasteAndIndexAndTheNextTapRepeatsTheDraw) {
    const DrawCase& c = GetParam();
    ClearTable();
    SetStock(StockCards(c.stockSize));
    Run(c.before);
    const StockView before = View();
    TapStock();
    const StockView after = View();
    ASSERT_NE(after, before);
    const int drawSounds = Played("stockSound");

    PressUndo();
    StockView expected = before;
    expected.pileVisible = before.pileVisible && c.pileAfterUndo;
    EXPECT_EQ(View(), expected) << "rebuilt at once, without animation";
    EXPECT_EQ(Played("stockSound"), drawSounds);
    EXPECT_EQ(Played("undoSFX"), 1);

    TapStock();
    EXPECT_EQ(View(), after);
}

// 24 cards walk 0-2, 3-5, ..., 21-23 and start over. The short draws come from lists whose length is no
// multiple of three once cards have been played off the waste: 23 cards show 18-20, then 21-22 alone.
INSTANTIATE_TEST_SUITE_P(Cases, UndoOfADraw,
                         ::testing::Values(DrawCase{"MiddleOfThePile", 24, "T"},
                                           DrawCase{"LastDrawOfThePile", 24, "TTTTTTT"},
                                           DrawCase{"PileStartsOver", 24, "TTTTTTTT"},
                                           DrawCase{"ShortLastDrawOfTwo", 23, "TTTTTTT"},
                                           DrawCase{"ShortLastDrawOfOne", 22, "TTTTTTT"},
                                           DrawCase{"OneShownOneLeft", 22, "TTTTTTTPP"},
                                           DrawCase{"AfterAPlayFromTheWaste", 24, "TTP"},
                                           // Four cards, two played: the pile picture from the
                                           // draw of four still shows before the tap.
                                           DrawCase{"TwoLeftDrawnRightAligned", 4, "TPP", false}),
                         [](const ::testing::TestParamInfo<DrawCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(UndoStock, UndoOfADrawGoesAheadWhileTheGameIsIdle) {
    ClearTable();
    const std::vector<Card*> cards = StockCards(12);
    SetStock(cards);
    TapStock();
    const StockView before = View();
    TapStock();
    GameManager::CurrentGameState = GameState::Idle;  // undo is not gated by the game state
    t.undoController->Undo();
    EXPECT_EQ(View(), before);
    GameManager::CurrentGameState = GameState::Playing;
    TapStock();
    EXPECT_EQ(t.stock->stockStack, (std::vector<Card*>{cards[3], cards[4], cards[5]}));
}

namespace {

struct WasteMoveCase {
    const char* name;
    int rank;  // of the waste's playable card (hearts)
    enum { OntoColumnCard, HomeByDoubleTap, KingIntoEmptyColumn } how;
};

std::ostream& operator<<(std::ostream& out, const WasteMoveCase& c) {
    return out << c.name;
}

class UndoOfAWasteMove : public UndoStock, public ::testing::WithParamInterface<WasteMoveCase> {};

}  // namespace

TEST_P(UndoOfAWasteMove, PutsTheCardBackAsTheWastesPlayableTop) {
    const WasteMoveCase& c = GetParam();
    ClearTable();
    Card* card = C(c.rank, Suit::Hearts);
    SetStock({C(2, Suit::Spades), C(3, Suit::Spades), card, C(4, Suit::Spades), C(5, Suit::Spades),
              C(6, Suit::Spades), C(7, Suit::Spades)});
    Home(Suit::Hearts, c.how == WasteMoveCase::HomeByDoubleTap ? c.rank - 1 : 0);
    Lay(1, {C(8, Suit::Clubs)});
    TapStock();
    ASSERT_EQ(t.stock->stockStack.back(), card);
    const StockView before = View();
    const int score = t.progress->score;

    switch (c.how) {
        case WasteMoveCase::OntoColumnCard:
            DragOnto(card, C(8, Suit::Clubs));
            break;
        case WasteMoveCase::HomeByDoubleTap:
            DoubleTap(card);
            break;
        case WasteMoveCase::KingIntoEmptyColumn:
            DragCardTo(card, t.tableau[4]->GetCardPostion(0));
            break;
    }
    ASSERT_NE(card->cardStatus, CardStatus::Stock);
    ASSERT_EQ(t.undoController->GetMoves().back().moveType, MoveType::FromStock);

    PressUndo();
    EXPECT_EQ(View(), before);
    EXPECT_EQ(card->cardStatus, CardStatus::Stock);
    EXPECT_EQ(card->cardStock, t.stock);
    EXPECT_EQ(card->cardBelow, nullptr);
    EXPECT_EQ(card->cardPicture->sprite(), card->cardSprite);
    EXPECT_EQ(t.progress->score, score);
    EXPECT_EQ(C(8, Suit::Clubs)->cardOnTop, nullptr);
    EXPECT_TRUE(t.tableau[4]->cardStack.empty());
    Wait(1.0f);  // a flight home cut short by the undo does not carry the card on
    EXPECT_EQ(View(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UndoOfAWasteMove,
    ::testing::Values(WasteMoveCase{"OntoAColumnCard", 7, WasteMoveCase::OntoColumnCard},
                      WasteMoveCase{"HomeByDoubleTap", 4, WasteMoveCase::HomeByDoubleTap},
                      WasteMoveCase{"KingIntoAnEmptyColumn", 13, WasteMoveCase::KingIntoEmptyColumn}),
    [](const ::testing::TestParamInfo<WasteMoveCase>& info) { return std::string(info.param.name); });

namespace {

struct EmptiedWasteCase {
    const char* name;
    int cardsBefore;  // stock cards ahead of the three aces
    int cardsAfter;   // behind them: the automatic draw shows up to three of these
};

std::ostream& operator<<(std::ostream& out, const EmptiedWasteCase& c) {
    return out << c.name << " (" << c.cardsBefore << " before the aces, " << c.cardsAfter << " after)";
}

class UndoAfterAnAutomaticDraw : public UndoStock, public ::testing::WithParamInterface<EmptiedWasteCase> {};

}  // namespace

// Playing the waste's last card draws the next cards by itself, without a record of its own. Taking the
// plays back one by one comes back through exactly the states seen before each of them, and the stock
// list ends in its first order.
TEST_P(UndoAfterAnAutomaticDraw, EveryUndoLandsOnTheStateBeforeItsMove) {
    const EmptiedWasteCase& c = GetParam();
    ClearTable();
    std::vector<Card*> stock = StockCards(c.cardsBefore + c.cardsAfter);
    const std::vector<Card*> aces{C(1, Suit::Hearts), C(1, Suit::Diamonds), C(1, Suit::Spades)};
    stock.insert(stock.begin() + c.cardsBefore, aces.begin(), aces.end());
    SetStock(stock);
    for (int i = 0; i <= c.cardsBefore / 3; ++i)
        TapStock();
    ASSERT_EQ(t.stock->stockStack, aces);

    std::vector<StockView> before;
    for (int i = 2; i >= 0; --i) {
        before.push_back(View());
        DoubleTap(aces[static_cast<std::size_t>(i)]);
        ASSERT_EQ(aces[static_cast<std::size_t>(i)]->cardStatus, CardStatus::Foundation);
        Wait(0.6f);
    }
    ASSERT_EQ(t.stock->CardsCount(), std::min(3, c.cardsAfter)) << "the automatic draw";
    const StockView drawnByItself = View();

    PressUndo();
    EXPECT_EQ(View(), before[2]);
    // The next tap shows what the automatic draw had shown.
    TapStock();
    EXPECT_EQ(View().shown, drawnByItself.shown);
    PressUndo();
    EXPECT_EQ(View(), before[2]);
    PressUndo();
    EXPECT_EQ(View(), before[1]);
    PressUndo();
    EXPECT_EQ(View(), before[0]);
    EXPECT_EQ(t.gameController->GetGameCards(), stock);
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoAfterAnAutomaticDraw,
                         ::testing::Values(EmptiedWasteCase{"MiddleOfThePile", 3, 6},
                                           EmptiedWasteCase{"TwoLeftAtTheEnd", 6, 2},
                                           EmptiedWasteCase{"OneLeftAtTheEnd", 6, 1}),
                         [](const ::testing::TestParamInfo<EmptiedWasteCase>& info) {
                             return std::string(info.param.name);
                         });
