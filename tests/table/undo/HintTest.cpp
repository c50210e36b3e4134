// The hint button: which card (or the stock pile) it shakes for a given table, in its order of
// preference, its sound and event, and that a new hint or a draw puts the shaken object back first.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "table/GameController.h"
#include "table/HintController.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/undo/TableUiFixture.h"

namespace {

using S = Suit;

class HintTest : public TableUiFixture {
  public:
    // For the layouts of the case table below.
    using TableUiFixture::C;
    using TableUiFixture::Home;
    using TableUiFixture::Lay;
    using TableUiFixture::SetStock;
    using TableUiFixture::TapStock;

  protected:
    HintController* hint() { return ui.hintController; }
    engine::Vec3 LocalOf(const engine::SceneObject& o) { return o.transform().localPosition(); }
    // The six of hearts can go onto the seven of clubs; a hint shakes it until it is off its place.
    // Returns the six's resting place.
    engine::Vec3 ShakeTheSix() {
        Card* six = C(6, S::Hearts);
        Lay(0, {C(7, S::Clubs)});
        Lay(1, {C(3, S::Diamonds), six}, 1);
        const engine::Vec3 rest = LocalOf(six->object());
        PressHint();
        Wait(0.3f);
        EXPECT_EQ(hint()->hintCard(), six);
        EXPECT_NE(LocalOf(six->object()), rest) << "mid-shake";
        return rest;
    }
};

// What the hint should shake.
enum class Shakes { Card, StockPile, Nothing };

struct HintCase {
    const char* name;
    std::function<void(HintTest&)> lay;
    Shakes shakes;
    int rank = 0;  // the card's, for Shakes::Card
    Suit suit = Suit::Spades;
    bool home = false;  // a foundation hint: its sound comes before its event
};

std::ostream& operator<<(std::ostream& out, const HintCase& c) {
    return out << c.name;
}

class HintPicks : public HintTest, public ::testing::WithParamInterface<HintCase> {};

}  // namespace

TEST_P(HintPicks, ShakesTheMoveOfHighestPreference) {
    const HintCase& c = GetParam();
    ClearTable();
    c.lay(*this);
    int events = 0;
    int soundsAtEvent = -1;
    auto sub = hint()->OnHintUsed.SubscribeScoped([&] {
        ++events;
        soundsAtEvent = Played("hintSFX");
    });
    engine::LogCapture log;

    PressHint();
    Step(6);

    EXPECT_TRUE(log.Contains("Showing hint"));
    switch (c.shakes) {
        case Shakes::Card: {
            Card* expected = C(c.rank, c.suit);
            ASSERT_NE(hint()->hintCard(), nullptr) << "no card shakes";
            EXPECT_EQ(CardCode(hint()->hintCard()->suit, hint()->hintCard()->number),
                      CardCode(expected->suit, expected->number));
            break;
        }
        case Shakes::StockPile:
            EXPECT_TRUE(hint()->IsStockHinted());
            ASSERT_NE(hint()->hintTarget(), nullptr);
            EXPECT_TRUE(hint()->hintTarget()->GetComponent<engine::SpriteRenderer>()->enabled())
                << "the shake shows: a pile that has run out shakes its frame";
            break;
        case Shakes::Nothing:
            EXPECT_EQ(hint()->hintTarget(), nullptr);
            EXPECT_TRUE(log.Contains("No hint available"));
            EXPECT_EQ(events, 0);
            EXPECT_EQ(Played("hintSFX"), 0);
            return;
    }
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Played("hintSFX"), 1);
    EXPECT_EQ(soundsAtEvent, c.home ? 1 : 0) << "a foundation hint sounds first, the others after the event";
    EXPECT_FALSE(log.Contains("No hint available"));
}

// Cards that have nowhere to go fill the stock where a case needs a stock list.
INSTANTIATE_TEST_SUITE_P(
    Cases, HintPicks,
    ::testing::Values(
        HintCase{"AceInColumnThreeBeforeAColumnMove",
                 [](HintTest& f) {
                     f.Lay(0, {f.C(8, S::Spades)});
                     f.Lay(1, {f.C(7, S::Hearts)});
                     f.Lay(3, {f.C(5, S::Clubs), f.C(1, S::Hearts)});
                 },
                 Shakes::Card, 1, S::Hearts, true},
        HintCase{"ColumnCardHomeBeforeTheWasteCardHome",
                 [](HintTest& f) {
                     f.Home(S::Spades, 1);
                     f.SetStock({f.C(9, S::Hearts), f.C(2, S::Spades)});
                     f.TapStock();
                     f.Lay(4, {f.C(1, S::Diamonds)});
                 },
                 Shakes::Card, 1, S::Diamonds, true},
        HintCase{"WasteCardHome",
                 [](HintTest& f) {
                     f.Home(S::Spades, 1);
                     f.SetStock({f.C(9, S::Hearts), f.C(10, S::Clubs), f.C(2, S::Spades)});
                     f.TapStock();
                     f.Lay(0, {f.C(6, S::Clubs)});
                 },
                 Shakes::Card, 2, S::Spades, true},
        // The run 9-8-7 moves as a whole onto the red ten; its top (the 7 onto the red 8) is never offered.
        HintCase{
            "OnlyTheLowestOpenCardOfARun",
            [](HintTest& f) {
                f.Lay(0, {f.C(4, S::Hearts), f.C(9, S::Spades), f.C(8, S::Hearts), f.C(7, S::Spades)}, 1);
                f.Lay(1, {f.C(10, S::Hearts)});
                f.Lay(2, {f.C(8, S::Diamonds)});
            },
            Shakes::Card, 9, S::Spades},
        HintCase{"ColumnMoveBeforeTheWasteCard",
                 [](HintTest& f) {
                     f.SetStock({f.C(9, S::Hearts), f.C(10, S::Clubs), f.C(6, S::Diamonds)});
                     f.TapStock();
                     f.Lay(0, {f.C(7, S::Clubs)});
                     f.Lay(1, {f.C(3, S::Diamonds), f.C(6, S::Hearts)}, 1);
                 },
                 Shakes::Card, 6, S::Hearts},
        HintCase{"KingOnAFaceDownCardIntoAnEmptyColumn",
                 [](HintTest& f) {
                     f.Lay(0, {f.C(5, S::Clubs), f.C(13, S::Hearts)}, 1);
                 },
                 Shakes::Card, 13, S::Hearts},
        HintCase{"KingAtTheBottomIsNeverOffered",
                 [](HintTest& f) {
                     f.Lay(0, {f.C(13, S::Hearts)});
                     f.Lay(1, {f.C(13, S::Spades), f.C(12, S::Hearts)});
                 },
                 Shakes::Nothing},
        HintCase{"WasteCardOntoAColumn",
                 [](HintTest& f) {
                     f.SetStock({f.C(9, S::Hearts), f.C(10, S::Clubs), f.C(7, S::Hearts)});
                     f.TapStock();
                     f.Lay(0, {f.C(8, S::Clubs)});
                 },
                 Shakes::Card, 7, S::Hearts},
        HintCase{"WasteKingIntoAnEmptyColumn",
                 [](HintTest& f) {
                     f.SetStock({f.C(9, S::Hearts), f.C(13, S::Diamonds)});
                     f.TapStock();
                 },
                 Shakes::Card, 13, S::Diamonds},
        HintCase{
            "StockPileWithMoreThanThreeCardsInTheList",
            [](HintTest& f) {
                f.SetStock({f.C(9, S::Hearts), f.C(10, S::Clubs), f.C(4, S::Hearts), f.C(6, S::Diamonds)});
                f.TapStock();
                f.Lay(0, {f.C(6, S::Clubs)});
            },
            Shakes::StockPile},
        // The pile has run out (a tap starts it over): the frame shakes in place of the hidden picture.
        HintCase{"StockPileThatHasRunOut",
                 [](HintTest& f) {
                     f.SetStock({f.C(9, S::Hearts), f.C(10, S::Clubs), f.C(4, S::Hearts), f.C(9, S::Diamonds),
                                 f.C(10, S::Diamonds), f.C(6, S::Diamonds)});
                     f.TapStock();
                     f.TapStock();
                 },
                 Shakes::StockPile},
        HintCase{"NothingWithThreeCardsLeftInTheList",
                 [](HintTest& f) {
                     f.SetStock({f.C(9, S::Hearts), f.C(10, S::Clubs), f.C(4, S::Hearts)});
                     f.TapStock();
                     f.Lay(0, {f.C(6, S::Clubs)});
                 },
                 Shakes::Nothing}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST_F(HintTest, ASecondHintPutsTheShakenCardBackBeforeItsShakeStarts) {
    ClearTable();
    Card* six = C(6, S::Hearts);
    const engine::Vec3 rest = ShakeTheSix();
    hint()->ShowHint();
    EXPECT_EQ(hint()->hintCard(), six);
    // A shake ends where it started: the second one started from the resting place.
    Wait(hint()->duration + 0.1f);
    EXPECT_EQ(hint()->hintTarget(), nullptr);
    EXPECT_EQ(LocalOf(six->object()), rest);
}

TEST_F(HintTest, ADrawPutsTheShakenCardOrPileBackAtOnce) {
    ClearTable();
    SetStock({C(9, S::Hearts), C(10, S::Clubs), C(4, S::Hearts), C(9, S::Diamonds), C(10, S::Diamonds)});
    Card* six = C(6, S::Hearts);
    const engine::Vec3 rest = ShakeTheSix();
    Tap(ScreenOf(t.stock->transform().position()));
    EXPECT_EQ(hint()->hintTarget(), nullptr);
    EXPECT_EQ(LocalOf(six->object()), rest);

    // The pile picture likewise.
    Wait(0.6f);
    t.tableau[1]->ResetSelf();
    six->SetCardActive(false);
    engine::SceneObject& pile = t.stockPile->object();
    const engine::Vec3 pileRest = LocalOf(pile);
    PressHint();
    Wait(0.3f);
    ASSERT_TRUE(hint()->IsStockHinted());
    ASSERT_NE(LocalOf(pile), pileRest);
    Tap(ScreenOf(t.stock->transform().position()));
    EXPECT_EQ(hint()->hintTarget(), nullptr);
    EXPECT_EQ(LocalOf(pile), pileRest);
}

// A king on a face-down card is entered once for every empty column, a run once: over many hints both
// are shown and the king about four times as often (four empty columns).
TEST_F(HintTest, EveryCandidateIsPickedAndAKingCountsOncePerEmptyColumn) {
    ClearTable();
    Lay(0, {C(5, S::Clubs), C(13, S::Hearts)}, 1);
    Lay(1, {C(2, S::Diamonds), C(7, S::Clubs)}, 1);
    Lay(2, {C(3, S::Diamonds), C(6, S::Hearts)}, 1);
    int kings = 0;
    int sixes = 0;
    for (int i = 0; i < 120; ++i) {
        hint()->ShowHint();
        kings += hint()->hintCard() == C(13, S::Hearts) ? 1 : 0;
        sixes += hint()->hintCard() == C(6, S::Hearts) ? 1 : 0;
    }
    EXPECT_EQ(kings + sixes, 120);
    EXPECT_GT(sixes, 0);
    EXPECT_GT(kings, 2 * sixes);
}

// The player takes the card the hint shakes: the drag owns it from the press on, the move goes ahead,
// and the card lies at its new place with nothing shaking.
TEST_F(HintTest, DraggingTheShakenCardPlaysItAndEndsTheShake) {
    ClearTable();
    Card* six = C(6, S::Hearts);
    ShakeTheSix();
    DragOnto(six, C(7, S::Clubs));
    Wait(0.5f);
    EXPECT_EQ(six->cardTableau, t.tableau[0]);
    EXPECT_EQ(hint()->hintTarget(), nullptr);
    EXPECT_EQ(six->transform().position(), t.tableau[0]->GetCardPostion(1));
    EXPECT_TRUE(C(3, S::Diamonds)->isOpen);
}
