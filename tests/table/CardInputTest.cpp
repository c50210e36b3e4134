/*
 * Drives cards with pointer input on a small fixed table and checks what a tap, a drag or a double
 * click does to them. Each test lays the table itself, acts in screen positions, then reads the
 * card's owner, position and drag state. Many checks fall between press and release, or before a
 * flight ends, so the order of steps and waits is part of what is tested.
 */
#include "TableFixture.h"
#include "engine/core/PointerEvent.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/Tableau.h"
#include "table/UndoController.h"

namespace {
class InputFixture : public TableFixture {
  protected:
    // Column 0: a face-down four, then the run 9H 8S 7D. Column 2: 8C. Column 5: an ace of clubs.
    void SetUpTable() {
        ClearTable();
        // The last argument is the number of face-down cards, so the four is at index 0 and the
        // run takes 1 to 3.
        Lay(0, {C(4, Suit::Spades), C(9, Suit::Hearts), C(8, Suit::Spades), C(7, Suit::Diamonds)}, 1);
        Lay(2, {C(8, Suit::Clubs)});
        Lay(5, {C(1, Suit::Clubs)});
    }
};
}  // namespace

// Column 2 holds one card, so place 1 is the free spot after it, where a red seven would be a
// legal drop. The table must stay unchanged with neither a completed move nor a refusal sound,
// which shows that the drop was not judged at all.
TEST_F(InputFixture, ShortTapJudgesNothingEvenOverAValidTarget) {
    SetUpTable();
    Card* seven = C(7, Suit::Diamonds);
    int moves = 0;
    auto sub = t.gameController->OnMoveCompleted.SubscribeScoped([&] { ++moves; });
    // 0.15 s from press to release, ending over the black eight.
    Drag(ScreenOf(seven), ScreenOf(t.tableau[2]->GetCardPostion(1)), 0.1f);
    EXPECT_EQ(seven->cardTableau, t.tableau[0]);
    EXPECT_EQ(seven->transform().position(), t.tableau[0]->GetCardPostion(3)) << "snapped back at once";
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(Played("wrongMove"), 0);
    EXPECT_TRUE(t.undoController->GetMoves().empty());
}

TEST_F(InputFixture, PressOnAFaceDownCardDoesNothing) {
    SetUpTable();
    Card* hidden = C(4, Suit::Spades);
    // Its visible strip is above the nine.
    const engine::Vec3 strip = t.tableau[0]->GetCardPostion(0) + engine::Vec3{0, 0.4f, 0};
    Press(ScreenOf(strip));
    // Checked while the pointer is still down, since the release may end a drag.
    EXPECT_FALSE(hidden->dragStarted());
    EXPECT_EQ(t.gameController->dragCard, nullptr);
    Release(ScreenOf(strip));
}

TEST_F(InputFixture, DraggingFromTheMiddleCarriesTheRunWhichTrailsTheHeldCard) {
    SetUpTable();
    Card* nine = C(9, Suit::Hearts);
    Card* eight = C(8, Suit::Spades);
    Card* seven = C(7, Suit::Diamonds);
    const engine::Vec2 start = ScreenOf(GrabPoint(nine));
    Press(start);
    EXPECT_TRUE(nine->dragStarted());
    EXPECT_TRUE(eight->dragStarted());
    EXPECT_TRUE(seven->dragStarted());
    const engine::Vec2 away = start + engine::Vec2{0, 200};
    MoveTo(away);
    MoveTo(away);
    const float gap = t.settings->cardParams.cardDragOffset;
    // The distance of the eight from its resting place, one gap below the nine. With the nine at
    // 2.0, a gap of 0.5 and the eight at 1.2, the lag is 0.3.
    const float lagAfterOne =
        std::abs(eight->transform().position().y - (nine->transform().position().y - gap));
    EXPECT_GT(lagAfterOne, 0.01f) << "carried cards trail instead of sticking";
    // The pointer stays put, so the trailing cards have time to close the lag to under 0.01.
    for (int i = 0; i < 40; ++i)
        MoveTo(away);
    EXPECT_NEAR(eight->transform().position().y, nine->transform().position().y - gap, 0.01f);
    EXPECT_NEAR(seven->transform().position().y, eight->transform().position().y - gap, 0.01f);
    EXPECT_NEAR(seven->transform().position().x, nine->transform().position().x, 0.01f);
    EXPECT_LT(eight->transform().position().z, nine->transform().position().z) << "nearer the viewer";
    Release(away);
    Wait(0.5f);
    // Index 0 is the face-down four, which was never carried; 1 to 3 must be back in their exact
    // places.
    for (int i = 1; i <= 3; ++i) {
        Card* card = t.tableau[0]->cardStack[static_cast<std::size_t>(i)];
        EXPECT_EQ(card->transform().position(), t.tableau[0]->GetCardPostion(i)) << "refused run flew back";
    }
}

TEST_F(InputFixture, OwnColumnCardsAreNotRecordedAsTargets) {
    SetUpTable();
    Card* seven = C(7, Suit::Diamonds);
    Card* nine = C(9, Suit::Hearts);
    // The eight of spades' neighbour in its own column: hover the seven over the nine.
    Press(ScreenOf(seven));
    // Hovers for several moves, so that an empty list means the nine was ignored and not merely
    // missed by a single frame.
    for (int i = 0; i < 10; ++i)
        MoveTo(ScreenOf(GrabPoint(nine)));
    EXPECT_TRUE(seven->touchedCards().empty());
    // Over the black eight of another column it is recorded.
    for (int i = 0; i < 10; ++i)
        MoveTo(ScreenOf(t.tableau[2]->GetCardPostion(1)));
    ASSERT_EQ(seven->touchedCards().size(), 1u);
    // The list holds scene objects rather than cards, hence the comparison with the card's object.
    EXPECT_EQ(seven->touchedCards()[0], &C(8, Suit::Clubs)->object());
    Release(ScreenOf(t.tableau[2]->GetCardPostion(1)));
    // After twenty moves the press is no short tap, so this release is judged and the seven
    // changes column.
    EXPECT_EQ(seven->cardTableau, t.tableau[2]);
}

TEST_F(InputFixture, DoubleTapWithinTheDelaySendsTheCardHomeAndItsReleaseJudgesNothing) {
    SetUpTable();
    Card* ace = C(1, Suit::Clubs);
    Tap(ScreenOf(ace));
    Press(ScreenOf(ace));
    // The foundation is assigned on the second press itself, while the pile's count is read only
    // after the flight.
    EXPECT_EQ(ace->cardFoundation, t.foundations[3]);
    EXPECT_FALSE(ace->dragStarted()) << "the double click cancels the drag of its own press";
    // Holds the press far longer than a short tap, so a drag left alive would be judged on
    // release.
    Wait(0.3f);
    Release(ScreenOf(ace));
    EXPECT_EQ(Played("wrongMove"), 0);
    Wait(0.3f);
    EXPECT_EQ(t.foundations[3]->Count(), 1);
    EXPECT_TRUE(ace->isOpen);
}

TEST_F(InputFixture, PressesFartherApartThanTheDelayAreNoDoubleClick) {
    SetUpTable();
    Card* ace = C(1, Suit::Clubs);
    Tap(ScreenOf(ace));
    // Taken from the settings, so the gap stays just beyond the limit if the delay is changed.
    Wait(t.settings->cardParams.doubleClickDelay + 0.05f);
    Tap(ScreenOf(ace));
    EXPECT_EQ(ace->cardTableau, t.tableau[5]);
    EXPECT_EQ(ace->cardStatus, CardStatus::Tableau);
}

TEST_F(InputFixture, DoubleClickWorksWithMouseDownBeforePointerDown) {
    SetUpTable();
    Card* ace = C(1, Suit::Clubs);
    // The event is built by hand and passed straight to the handlers, so the test and not the
    // input system decides their order.
    engine::PointerEvent e;
    e.position = ScreenOf(ace);
    e.pressPosition = e.position;
    // First press in one order, the second in the other.
    ace->OnMouseDown();
    ace->OnPointerDown(e);
    Step();
    ace->OnPointerUp(e);
    Step(2);
    ace->OnMouseDown();
    ace->OnPointerDown(e);  // the card is flying: not open, so no drag begins
    EXPECT_EQ(ace->cardFoundation, t.foundations[3]);
    EXPECT_FALSE(ace->dragStarted());
    ace->OnPointerUp(e);
    Wait(0.4f);
    // One card, although both handlers saw the second press: the ace must not be sent home twice.
    EXPECT_EQ(t.foundations[3]->Count(), 1);
    EXPECT_EQ(Played("wrongMove"), 0);
}
