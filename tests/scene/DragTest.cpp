// Moves made the way a player makes them: window-pixel drags through the real input path.
#include "SceneFixture.h"
#include "scene/TableInvariants.h"
#include "scene/TableTouch.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/Tableau.h"

namespace {

using DragTest = SceneFixture;

TEST_F(DragTest, ACardDroppedOnAFittingCardJoinsItsColumnAndARefusedOneFliesBack) {
    LaunchAndSettle();
    Card* eight = C(8, Suit::Spades);
    Card* sevenHearts = C(7, Suit::Hearts);
    Card* sevenClubs = C(7, Suit::Clubs);
    LayTable({{0, {C(13, Suit::Clubs), eight}, 1},
              {3, {C(2, Suit::Hearts), sevenClubs}, 1},
              {5, {C(3, Suit::Hearts), sevenHearts}, 1}});
    TableTouch touch(app().runtime(), t());
    Tableau* target = t().tableau[0];

    // Black on black is refused: the seven of clubs flies back to the top of column 3.
    const engine::Vec3 home = sevenClubs->transform().position();
    touch.DragCardTo(*sevenClubs, target->GetCardPostion(2));
    Settle();
    EXPECT_EQ(sevenClubs->cardTableau, t().tableau[3]);
    EXPECT_NEAR(sevenClubs->transform().position().x, home.x, 1e-4f);
    EXPECT_NEAR(sevenClubs->transform().position().y, home.y, 1e-4f);
    EXPECT_EQ(eight->cardOnTop, nullptr);

    // Red on black fits: the seven of hearts lies on the eight, one step lower, and the card it
    // leaves behind turns up.
    touch.DragCardTo(*sevenHearts, target->GetCardPostion(2));
    Settle();
    EXPECT_EQ(sevenHearts->cardTableau, target);
    EXPECT_EQ(sevenHearts->tableauIndex, 2);
    EXPECT_EQ(eight->cardOnTop, sevenHearts);
    EXPECT_EQ(sevenHearts->cardBelow, eight);
    const engine::Vec3 landed = sevenHearts->transform().position();
    EXPECT_NEAR(landed.y, target->GetCardPostion(2).y, 1e-4f);
    EXPECT_TRUE(C(3, Suit::Hearts)->isOpen);
    EXPECT_TRUE(CheckTableInvariants(t()).empty());

    // The pair moves on as a run when its lower card is dragged: eight and seven onto a red nine.
    Card* nine = C(9, Suit::Diamonds);
    LayTable({{0, {C(13, Suit::Clubs), eight, sevenHearts}, 1}, {2, {nine}, 0}});
    touch.DragCardTo(*eight, t().tableau[2]->GetCardPostion(1));
    Settle();
    EXPECT_EQ(eight->cardBelow, nine);
    EXPECT_EQ(sevenHearts->cardTableau, t().tableau[2]);
    EXPECT_EQ(sevenHearts->tableauIndex, 2);
    EXPECT_EQ(t().tableau[0]->cardCount, 1);
    EXPECT_TRUE(t().tableau[0]->TopCard()->isOpen);
    EXPECT_TRUE(CheckTableInvariants(t()).empty());
}

}  // namespace
