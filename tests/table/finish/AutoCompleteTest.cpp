#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "table/undo/TableUiFixture.h"

namespace {

using S = Suit;

struct Landing {
    double time;
    std::string card;
};

class AutoCompleteTest : public TableUiFixture {
  protected:
    bool Offered() { return t.progress->CanAutoComplete() && finish.autoCompleteParent->activeSelf(); }

    // 32 cards home (spades and hearts complete, clubs up to the 6); on the table the 20 others: two
    // linked alternating runs K..7 and the low diamonds spread over the other columns.
    void LayTwentyLeft() {
        ClearTable();
        Home(S::Spades, 13);
        Home(S::Hearts, 13);
        Home(S::Clubs, 6);
        Lay(0, {C(13, S::Clubs), C(12, S::Diamonds), C(11, S::Clubs), C(10, S::Diamonds), C(9, S::Clubs),
                C(8, S::Diamonds), C(7, S::Clubs)});
        Lay(1, {C(13, S::Diamonds), C(12, S::Clubs), C(11, S::Diamonds), C(10, S::Clubs), C(9, S::Diamonds),
                C(8, S::Clubs), C(7, S::Diamonds)});
        Lay(2, {C(6, S::Diamonds)});
        Lay(3, {C(5, S::Diamonds)});
        Lay(4, {C(4, S::Diamonds)});
        Lay(5, {C(3, S::Diamonds), C(2, S::Diamonds)});
        Lay(6, {C(1, S::Diamonds)});
        t.progress->score = 32;
    }
};

// The offer follows every way the last obstacle can go: the last waste card played, the last face-down
// card turned by a move onto a column or by a card sent home; and stays away while one is left.
struct OfferCase {
    const char* name;
    bool withStock;  // one more card is left in the stock or on the waste
    int faceDown;    // face-down cards under the moved card
    bool fromWaste;  // the moved card comes off the waste
    bool toFoundation;
    bool offered;
};

std::ostream& operator<<(std::ostream& out, const OfferCase& c) {
    return out << c.name;
}

class OfferTest : public AutoCompleteTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferTest, OfferedExactlyWhenStockAndWasteAreEmptyAndEveryColumnCardIsOpen) {
    const OfferCase& c = GetParam();
    ClearTable();
    Lay(1, {C(13, S::Spades)});
    Card* moved = c.toFoundation ? C(1, S::Hearts) : C(12, S::Hearts);
    std::vector<Card*> stock;
    if (c.withStock)
        stock.push_back(C(3, S::Clubs));
    if (c.fromWaste)
        stock.push_back(moved);  // drawn last: the waste's playable card
    t.gameController->GetGameCards().assign(stock.begin(), stock.end());
    t.stock->deckIndex = 0;
    if (c.fromWaste) {
        t.stock->GenerateStock(false, 0, false, false);
        Step(30);
        ASSERT_EQ(t.stock->stockStack.back(), moved);
    } else if (c.faceDown == 2) {
        Lay(0, {C(5, S::Clubs), C(4, S::Diamonds), moved}, 2);
    } else if (c.faceDown == 1) {
        Lay(0, {C(5, S::Clubs), moved}, 1);
    } else {
        Lay(0, {moved});
    }
    t.progress->CheckAutoComplete();
    ASSERT_FALSE(Offered()) << "nothing moved yet";

    if (c.toFoundation) {
        t.gameController->DoubleClick(moved);
        Wait(0.5f);
        ASSERT_EQ(moved->cardStatus, CardStatus::Foundation);
    } else {
        DragCardTo(moved, t.tableau[1]->GetCardPostion(1));
        Wait(0.3f);
        ASSERT_EQ(moved->cardTableau, t.tableau[1]) << "the move itself must succeed";
    }
    EXPECT_EQ(Offered(), c.offered);
    EXPECT_EQ(finish.autoCompleteParent->activeSelf(), c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, OfferTest,
    ::testing::Values(OfferCase{"LastWasteCardOntoAColumn", false, 0, true, false, true},
                      OfferCase{"WasteCardWhileAnotherIsLeft", true, 0, true, false, false},
                      OfferCase{"LastFaceDownCardTurnedByAColumnMove", false, 1, false, false, true},
                      OfferCase{"LastFaceDownCardTurnedBySendingHome", false, 1, false, true, true},
                      OfferCase{"OneFaceDownCardStaysCovered", false, 2, false, false, false},
                      OfferCase{"AllOpenButTheStockHoldsACard", true, 0, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AutoCompleteTest, AnUndoWithdrawsTheOfferOnlyWhenItBringsBackAFaceDownOrStockCard) {
    // The last face-down card turned: undo turns it down again.
    ClearTable();
    Lay(1, {C(13, S::Spades)});
    Lay(0, {C(5, S::Clubs), C(12, S::Hearts)}, 1);
    Lay(2, {C(1, S::Clubs)});
    DragCardTo(C(12, S::Hearts), t.tableau[1]->GetCardPostion(1));
    Wait(0.3f);
    ASSERT_TRUE(Offered());
    // A card sent home after the offer, then taken back: nothing face down returns, the offer stays.
    t.gameController->DoubleClick(C(1, S::Clubs));
    Wait(0.5f);
    t.undoController->Undo();
    Step();
    EXPECT_EQ(C(1, S::Clubs)->cardStatus, CardStatus::Tableau);
    EXPECT_TRUE(Offered());
    t.undoController->Undo();
    Step();
    EXPECT_FALSE(C(5, S::Clubs)->isOpen);
    EXPECT_FALSE(Offered());
    EXPECT_FALSE(finish.autoCompleteParent->activeSelf());

    // The last waste card played: undo puts it back on the waste.
    ClearTable();
    Lay(1, {C(13, S::Spades)});
    t.gameController->GetGameCards().assign({C(12, S::Hearts)});
    t.stock->deckIndex = 0;
    t.stock->GenerateStock(false, 0, false, false);
    Step(30);
    DragCardTo(C(12, S::Hearts), t.tableau[1]->GetCardPostion(1));
    Wait(0.3f);
    ASSERT_TRUE(Offered());
    t.undoController->Undo();
    Step();
    EXPECT_FALSE(t.gameController->GetGameCards().empty());
    EXPECT_FALSE(Offered());
}

TEST_F(AutoCompleteTest, PlaysTwentyCardsHomeInRankOrderOneEveryTenthOfASecond) {
    LayTwentyLeft();
    t.progress->CheckAutoComplete();
    ASSERT_TRUE(Offered());
    t.undoController->AddMove(GameMove(C(7, S::Clubs), t.tableau[0]));  // something to take back
    const int coinsBefore = Coins();
    const int popsBefore = Played("coin");

    std::vector<Landing> landings;
    engine::SubscriptionSet subs;
    for (Foundation* f : t.foundations) {
        subs += f->OnCardAdded.SubscribeScoped([this, f, &landings](Suit) {
            landings.push_back({scene().time().time(), CardCode(f->TopCard()->suit, f->TopCard()->number)});
        });
    }
    PressAutoComplete();
    EXPECT_TRUE(t.undoController->GetMoves().empty()) << "the finish cannot be undone";
    EXPECT_TRUE(finish.inputBlock->activeInHierarchy());
    EXPECT_FALSE(finish.autoCompleteParent->activeSelf());

    // Input is blocked meanwhile: a drag on a card still waiting moves nothing.
    Card* waiting = C(13, S::Diamonds);
    const engine::Vec3 before = waiting->transform().position();
    DragCardTo(waiting, before + engine::Vec3{-1.5f, -1.5f, 0});
    EXPECT_EQ(waiting->transform().position(), before);
    EXPECT_EQ(t.gameController->dragCard, nullptr);

    Wait(2.5f);
    const std::vector<std::string> expected{"AD", "2D", "3D",  "4D",  "5D", "6D", "7C", "7D", "8D", "8C",
                                            "9C", "9D", "10D", "10C", "JC", "JD", "QD", "QC", "KC", "KD"};
    ASSERT_EQ(landings.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(landings[i].card, expected[i]) << "step " << i;
        if (i > 0) {
            EXPECT_NEAR(landings[i].time - landings[i - 1].time, 0.1, 1.0 / 60 + 1e-6) << "step " << i;
        }
    }
    EXPECT_NEAR(landings.back().time - landings.front().time, 1.9, 2.0 / 60);
    EXPECT_FALSE(finish.inputBlock->activeInHierarchy());
    EXPECT_FALSE(t.progress->IsAutoCompleting());
    EXPECT_EQ(t.progress->score, 52);
    EXPECT_TRUE(t.progress->won());
    EXPECT_EQ(Coins(), coinsBefore + 20);
    EXPECT_EQ(StoredCoins(), coinsBefore + 20);
    // One card in three pops a coin: the 1st, 4th, ... 19th.
    EXPECT_EQ(Played("coin") - popsBefore, 7);
    EXPECT_EQ(Played("win"), 1);
    // The cards stay listed by their columns until the next deal.
    EXPECT_EQ(t.tableau[0]->cardStack.size(), 7u);
}

TEST_F(AutoCompleteTest, NothingHappensWhileTheFinishIsNotOffered) {
    ClearTable();
    Lay(0, {C(5, S::Clubs), C(1, S::Hearts)}, 1);
    t.undoController->AddMove(GameMove(C(1, S::Hearts), t.tableau[0]));
    t.progress->AutoComplete();
    Wait(0.5f);
    EXPECT_EQ(C(1, S::Hearts)->cardStatus, CardStatus::Tableau);
    EXPECT_EQ(t.undoController->GetMoves().size(), 1u);
    EXPECT_EQ(Played("win"), 0);
    EXPECT_FALSE(finish.inputBlock->activeInHierarchy());
}

struct SkipCase {
    int winningAnimSkip;
    int pops;  // of the 20 cards
};

std::ostream& operator<<(std::ostream& out, const SkipCase& c) {
    return out << "skip " << c.winningAnimSkip << ", " << c.pops << " pops";
}

class SkipTest : public AutoCompleteTest, public ::testing::WithParamInterface<SkipCase> {
  protected:
    void TweakFinish(AutoCompleteUiSettings& s) override { s.winningAnimSkip = GetParam().winningAnimSkip; }
};

TEST_P(SkipTest, OneCardInWinningAnimSkipPopsACoin) {
    LayTwentyLeft();
    t.progress->CheckAutoComplete();
    const int popsBefore = Played("coin");
    t.progress->AutoComplete();
    Wait(2.5f);
    EXPECT_EQ(t.progress->score, 52);
    EXPECT_EQ(Played("coin") - popsBefore, GetParam().pops);
}

// 1: every card; 20: only the first; 0 is no meaningful setting and counts as 1.
INSTANTIATE_TEST_SUITE_P(Skips, SkipTest,
                         ::testing::Values(SkipCase{1, 20}, SkipCase{3, 7}, SkipCase{20, 1}, SkipCase{0, 20}),
                         [](const ::testing::TestParamInfo<SkipCase>& info) {
                             const int skip = info.param.winningAnimSkip;
                             return "Skip" + std::to_string(skip) + "Pops" + std::to_string(info.param.pops);
                         });

}  // namespace
