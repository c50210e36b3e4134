// Undo of card moves through the undo button: columns, runs, foundations, the button's state, its
// sound and event, and the move counter.
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/TriggerArea.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/GameStats.h"
#include "table/ProgressManager.h"
#include "table/SpriteLayers.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "table/undo/TableUiFixture.h"

namespace {

// Helpers shared by the undo tests below. Each test lays out its own cards, makes moves through
// drags or taps, undoes them, and compares links, positions, score and counters with the state
// before the move.
class Undo : public TableUiFixture {
  protected:
    // Gives null when no foundation has the suit. The tests use the result without a check, so
    // they rely on the table having a foundation for each suit they ask for.
    Foundation* FoundationOf(Suit suit) {
        for (Foundation* f : t.foundations) {
            if (f->suit == suit)
                return f;
        }
        return nullptr;
    }
    // Finds the icon by place, not by name: it has to be the first child of the button. Another
    // child put in front of it would make the tint checks look at the wrong object.
    engine::Image* UndoIcon() {
        return ui.undoButton->transform().children().front()->object().GetComponent<engine::Image>();
    }
    // Every card of the column lies where the column says, bottom up, each open card linked to the open
    // card under it.
    void ExpectColumn(int column, const std::vector<Card*>& cards) {
        Tableau* col = t.tableau[static_cast<std::size_t>(column)];
        // A failed ASSERT leaves only this helper, not the test that called it. It has to come
        // first, because the loop below takes cards[i] to be the card at index i of the column.
        ASSERT_EQ(col->cardStack, cards) << "column " << column;
        EXPECT_EQ(col->cardCount, static_cast<int>(cards.size()));
        for (std::size_t i = 0; i < cards.size(); ++i) {
            Card* card = cards[i];
            EXPECT_EQ(card->tableauIndex, static_cast<int>(i)) << card->object().name();
            EXPECT_EQ(card->cardTableau, col);
            EXPECT_EQ(card->cardStatus, CardStatus::Tableau);
            EXPECT_EQ(card->transform().position(), col->GetCardPostion(static_cast<int>(i)))
                << card->object().name();
            // A link is expected only between two face-up neighbours. For a closed 4, a closed 2
            // and an open 7, all three cardOnTop values must be null: the 2 has an open card above
            // it but is closed itself.
            Card* above = i + 1 < cards.size() ? cards[i + 1] : nullptr;
            EXPECT_EQ(card->cardOnTop, card->isOpen && above && above->isOpen ? above : nullptr)
                << card->object().name();
        }
    }
};

}  // namespace

TEST_F(Undo, WithNothingRecordedTheButtonIsGreyedAndUndoChangesNothing) {
    ClearTable();
    Lay(0, {C(5, Suit::Clubs)});
    Step();
    EXPECT_FALSE(ui.undoButton->IsInteractable());
    EXPECT_EQ(UndoIcon()->tint(), ui.undoButton->disabledColor) << "the icon greys with the panel";

    engine::LogCapture log;
    int raised = 0;
    // The handler holds raised by reference, so raised is declared first and outlives the
    // subscription, which is kept in sub until the test ends.
    auto sub = t.undoController->OnUndoPressed.SubscribeScoped([&] { ++raised; });
    PressUndo();
    EXPECT_FALSE(log.Contains("Undo pressed;")) << "a greyed button takes no press";

    // Calling the controller directly goes round the greyed button and reaches its own check for
    // an empty history. That path logs the press and then stops, before the event and the sound.
    t.undoController->Undo();
    EXPECT_TRUE(log.Contains("Undo pressed;"));
    EXPECT_TRUE(log.Contains("Undo: no saved moves;"));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Played("undoSFX"), 0);
    ExpectColumn(0, {C(5, Suit::Clubs)});

    // The first record makes it pressable.
    Lay(1, {C(6, Suit::Hearts)});
    DragOnto(C(5, Suit::Clubs), C(6, Suit::Hearts));
    Step();
    EXPECT_TRUE(ui.undoButton->IsInteractable());
    EXPECT_EQ(UndoIcon()->tint(), ui.undoButton->normalColor);
}

TEST_F(Undo, MoveThatTurnedACardUpComesBackAndTheCardGoesFaceDownUnlinked) {
    ClearTable();
    Card* hidden = C(2, Suit::Clubs);
    Card* seven = C(7, Suit::Hearts);
    Card* eight = C(8, Suit::Spades);
    // The hidden two lies closed under the seven, so moving the seven away also turns a card up.
    // The undo has to take back both changes.
    Lay(0, {C(4, Suit::Diamonds), hidden, seven}, 2);
    Lay(1, {eight});
    const int movesBefore = ui.gameStats->moves;
    DragOnto(seven, eight);
    ASSERT_EQ(seven->cardTableau, t.tableau[1]);
    ASSERT_TRUE(hidden->isOpen);
    EXPECT_EQ(ui.gameStats->moves, movesBefore + 1);

    int raised = 0;
    auto sub = t.undoController->OnUndoPressed.SubscribeScoped([&] { ++raised; });
    PressUndo();  // while the uncovered card is still turning

    // ExpectColumn follows cardOnTop only, so the downward cardBelow link of the seven gets a
    // check of its own below. It must be null, since the card under the seven is closed again.
    ExpectColumn(0, {C(4, Suit::Diamonds), hidden, seven});
    ExpectColumn(1, {eight});
    EXPECT_FALSE(hidden->isOpen);
    EXPECT_EQ(hidden->cardOnTop, nullptr);
    EXPECT_EQ(seven->cardBelow, nullptr);
    EXPECT_TRUE(seven->isOpen);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Played("undoSFX"), 1);
    EXPECT_EQ(ui.gameStats->moves, movesBefore);
    EXPECT_EQ(t.undoController->undoCount(), 0);
    EXPECT_FALSE(ui.undoButton->IsInteractable());

    // The turn that was cut short never shows the face afterwards.
    Wait(1.0f);
    // One second gives a turn that is still running time to finish. If the undo had left it going,
    // the face sprite or a leftover rotation would show up here.
    EXPECT_EQ(hidden->cardPicture->sprite(), hidden->backSprite);
    EXPECT_EQ(hidden->transform().localEulerAngles(), (engine::Vec3{0, 0, 0}));
    // And the restored layout plays on: the seven can be moved again.
    DragOnto(seven, eight);
    EXPECT_EQ(seven->cardTableau, t.tableau[1]);
    EXPECT_TRUE(hidden->isOpen);
}

TEST_F(Undo, RunOfThreeComesBackInOrderOntoTheOpenCardItLayOn) {
    ClearTable();
    Card* five = C(5, Suit::Clubs);
    Card* nine = C(9, Suit::Spades);
    Card* eight = C(8, Suit::Hearts);
    Card* seven = C(7, Suit::Spades);
    Card* ten = C(10, Suit::Hearts);
    // All four cards are open, but the five and the nine are no run. Linking goes by face-up
    // neighbours, not by rank, so the five is still expected to link to the nine once the run is
    // back.
    Lay(0, {five, nine, eight, seven});
    Lay(1, {C(3, Suit::Hearts), ten}, 1);
    DragOnto(nine, ten);
    // Dragging the nine takes the eight and the seven along. The stack compares bottom up, so a
    // run that arrived or returned in reverse order would fail.
    ASSERT_EQ(t.tableau[1]->cardStack, (std::vector<Card*>{C(3, Suit::Hearts), ten, nine, eight, seven}));
    ASSERT_EQ(t.tableau[0]->cardStack, (std::vector<Card*>{five}));

    PressUndo();

    ExpectColumn(0, {five, nine, eight, seven});
    ExpectColumn(1, {C(3, Suit::Hearts), ten});
    EXPECT_EQ(nine->cardBelow, five);
    EXPECT_EQ(ten->cardOnTop, nullptr);
}

TEST_F(Undo, KingIntoAnEmptyColumnGoesBackAndTheColumnTakesKingsAgain) {
    ClearTable();
    Card* king = C(13, Suit::Diamonds);
    Lay(0, {C(9, Suit::Clubs), king}, 1);
    // An empty column has no card to drop on, so the drag aims at the place its first card would
    // take.
    DragCardTo(king, t.tableau[4]->GetCardPostion(0));
    ASSERT_EQ(king->cardTableau, t.tableau[4]);
    // The column's trigger is off while the king lies there. The undo has to switch it on again,
    // or the empty column could not accept another king.
    ASSERT_FALSE(t.tableau[4]->columnTrigger->enabled());

    PressUndo();

    ExpectColumn(0, {C(9, Suit::Clubs), king});
    EXPECT_FALSE(C(9, Suit::Clubs)->isOpen);
    EXPECT_TRUE(t.tableau[4]->cardStack.empty());
    EXPECT_TRUE(t.tableau[4]->columnTrigger->enabled()) << "the emptied column can take a king again";
}

TEST_F(Undo, MoveOntoAFoundationTakesBackTheScoreAndTheCoin) {
    ClearTable();
    Home(Suit::Spades, 2);
    Card* three = C(3, Suit::Spades);
    Lay(2, {C(10, Suit::Hearts), three});
    const int score = t.progress->score;
    const int coins = Coins();
    DoubleTap(three);  // flies home
    // The card belongs to the foundation, and score and coin are already counted, before the
    // flight ends. An undo in mid-flight therefore has all three to take back.
    ASSERT_EQ(three->cardFoundation, FoundationOf(Suit::Spades));
    ASSERT_EQ(t.progress->score, score + 1);
    ASSERT_EQ(Coins(), coins + 1);

    PressUndo();  // while it is still flying
    Wait(1.0f);

    // Checked after the wait, so a flight that carried on after the undo would be caught by the
    // position of the three.
    ExpectColumn(2, {C(10, Suit::Hearts), three});
    EXPECT_EQ(FoundationOf(Suit::Spades)->Count(), 2);
    EXPECT_TRUE(C(2, Suit::Spades)->isOpen) << "the foundation's top is playable again";
    EXPECT_TRUE(three->isOpen);
    // The sorting layer is compared too, so that a card stopped in flight is drawn among the other
    // column cards again.
    EXPECT_EQ(three->cardPicture->sortingLayer(), SpriteLayers::CardLayer);
    EXPECT_EQ(t.progress->score, score);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(Undo, MoveOffAFoundationPutsTheCardBackAndPaysTheCoinAgain) {
    ClearTable();
    // With the whole suit home the king is on top and covers the queen. The king has to leave
    // first, because only the top card can be picked up.
    Home(Suit::Hearts, 13);
    Card* queen = C(12, Suit::Hearts);
    Card* king = C(13, Suit::Hearts);
    Lay(3, {C(13, Suit::Clubs)});
    const int score = t.progress->score;
    const int coins = Coins();

    // The king into an empty column, then the queen onto the black king.
    DragCardTo(king, t.tableau[5]->GetCardPostion(0));
    ASSERT_EQ(king->cardTableau, t.tableau[5]);
    Wait(0.5f);
    DragOnto(queen, C(13, Suit::Clubs));
    ASSERT_EQ(queen->cardTableau, t.tableau[3]);
    // Each card taken off a foundation costs one point and one coin, so the king and the queen
    // together make two.
    ASSERT_EQ(t.progress->score, score - 2);
    ASSERT_EQ(Coins(), coins - 2);

    // Undo works from the latest move back: the queen returns first and is the top card for a
    // moment, then the king covers and closes her. Count, score and coins are then back at their
    // starting values.
    PressUndo();
    EXPECT_EQ(FoundationOf(Suit::Hearts)->TopCard(), queen);
    EXPECT_EQ(queen->cardStatus, CardStatus::Foundation);
    EXPECT_EQ(C(13, Suit::Clubs)->cardOnTop, nullptr);
    PressUndo();
    EXPECT_EQ(FoundationOf(Suit::Hearts)->TopCard(), king);
    EXPECT_EQ(FoundationOf(Suit::Hearts)->Count(), 13);
    EXPECT_TRUE(king->isOpen);
    EXPECT_FALSE(queen->isOpen) << "only the top foundation card can be picked up";
    EXPECT_TRUE(t.tableau[5]->cardStack.empty());
    EXPECT_EQ(t.progress->score, score);
    EXPECT_EQ(Coins(), coins);
}

TEST_F(Undo, MoveCounterFollowsMovesDrawsAndUndos) {
    // The deal's first draw counts; the count is not reset by the next deal.
    t.gameController->StartGame();
    Wait(3.0f);
    EXPECT_EQ(ui.gameStats->moves, 1);
    t.gameController->StartGame();
    Wait(3.0f);
    EXPECT_EQ(ui.gameStats->moves, 2);

    ClearTable();
    // Later checks are relative to this value, so they do not depend on how many moves the two
    // deals have counted.
    const int start = ui.gameStats->moves;
    SetStock(StockCards(9));
    TapStock();
    EXPECT_EQ(ui.gameStats->moves, start + 1) << "a draw";
    Lay(0, {C(9, Suit::Hearts)});
    Lay(1, {C(8, Suit::Hearts)});
    // Both cards are hearts, and a column takes alternating colours, so the drop is turned down
    // and must leave the counter alone. The eight of spades further down is accepted on the same
    // nine.
    DragOnto(C(8, Suit::Hearts), C(9, Suit::Hearts));  // refused
    Wait(0.5f);
    EXPECT_EQ(ui.gameStats->moves, start + 1) << "a refused drop";
    Lay(2, {C(8, Suit::Spades)});
    DragOnto(C(8, Suit::Spades), C(9, Suit::Hearts));
    EXPECT_EQ(ui.gameStats->moves, start + 2) << "a drop";
    PressUndo();
    EXPECT_EQ(ui.gameStats->moves, start + 1) << "undo of a card move";
    // The undo of a draw rebuilds the waste through a draw of its own, which counts like any other
    // draw that goes ahead; the undo takes one off.
    PressUndo();
    // The count was start + 1 before this press: the rebuilding draw adds one and the undo takes
    // one off, which leaves start + 1.
    EXPECT_EQ(ui.gameStats->moves, start + 1) << "undo of a draw";
    // Two undos empty the history, one for the draw and one for the accepted drop. The refused
    // drop has left no record behind.
    EXPECT_EQ(t.undoController->undoCount(), 0);
}
