/*
 * Places cards by drag, by double click and by direct calls on columns and foundations, then
 * checks where they end up. The tests start from ClearTable, lay out chosen cards with Lay,
 * SetStock or AddCard, act, and wait where a flight has to end. A placement changes several things
 * together: the card's section and index, its links to its neighbours, the card it uncovers, the
 * sounds, the events and the undo record. A refused one leaves the card where it came from and
 * records no move.
 */
#include <vector>

#include "TableFixture.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/SpriteLayers.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "ui/helpers/ParticleVFX.h"

namespace {
// One drop to try: the moving card, the card it is dropped on and the expected answer. Ranks count
// from 1, so 12 is the queen and 13 the king. With targetRank 0 the targetSuit is not used.
struct DropCase {
    const char* name;
    int rank;
    Suit suit;
    int targetRank;  // 0: the target column is empty
    Suit targetSuit;
    bool accepted;
};

// Joins the table fixture with a DropCase parameter, so each case runs as a test of its own with
// its own table.
class DropRules : public TableFixture, public ::testing::WithParamInterface<DropCase> {};
}  // namespace

TEST_P(DropRules, DropOntoACardOrAnEmptyColumn) {
    const DropCase& c = GetParam();
    ClearTable();
    Card* moving = C(c.rank, c.suit);
    // The two of clubs lies face down under the moving card, so an accepted drop also has a card
    // to uncover, which wasCardClosed must report.
    Lay(0, {C(2, Suit::Clubs), moving}, 1);
    Card* target = c.targetRank ? C(c.targetRank, c.targetSuit) : nullptr;
    if (target)
        Lay(3, {target});
    int moves = 0;
    auto sub = t.gameController->OnMoveCompleted.SubscribeScoped([&] { ++moves; });

    // Aims at the place the card would take: index 1 on top of a target card, index 0 in an empty
    // column.
    DragCardTo(moving, t.tableau[3]->GetCardPostion(target ? 1 : 0));
    Wait(0.5f);  // a refused card flies back

    if (c.accepted) {
        EXPECT_EQ(moving->cardTableau, t.tableau[3]);
        EXPECT_EQ(moving->tableauIndex, target ? 1 : 0);
        EXPECT_EQ(moving->cardBelow, target);
        if (target) {
            EXPECT_EQ(target->cardOnTop, moving);
        }
        EXPECT_EQ(t.tableau[0]->cardCount, 1);
        EXPECT_EQ(moves, 1);
        EXPECT_EQ(Played("goodMove"), 1);
        EXPECT_EQ(t.goodMoveBurst->transform().position().xy(), moving->transform().position().xy());
        ASSERT_EQ(t.undoController->GetMoves().size(), 1u);
        // The record keeps the section the card left, not the one it entered, since the card
        // itself already points to the new column.
        EXPECT_EQ(t.undoController->GetMoves()[0].cardMoveData.oldCardSection, t.tableau[0]);
        EXPECT_TRUE(t.undoController->GetMoves()[0].wasCardClosed);
    } else {
        EXPECT_EQ(moving->cardTableau, t.tableau[0]);
        EXPECT_EQ(t.tableau[0]->cardCount, 2);
        // A refused card must be back at exactly its old place, index 1 of column 0, and on the
        // normal card layer.
        EXPECT_EQ(moving->transform().position(), t.tableau[0]->GetCardPostion(1));
        EXPECT_EQ(moving->cardPicture->sortingLayer(), SpriteLayers::CardLayer);
        EXPECT_EQ(moves, 0);
        EXPECT_EQ(Played("wrongMove"), 1);
        EXPECT_TRUE(t.undoController->GetMoves().empty());
    }
    EXPECT_EQ(moving->transform().position(), moving->cardTableau->GetCardPostion(moving->tableauIndex));
}

// A card fits on one of the other colour and one rank higher: the red seven goes on the black
// eight, but not on a red eight, a black nine or a black six. An empty column takes a king and
// refuses a queen. The case names become test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, DropRules,
    ::testing::Values(DropCase{"RedSevenOnBlackEight", 7, Suit::Hearts, 8, Suit::Spades, true},
                      DropCase{"BlackSixOnRedSeven", 6, Suit::Clubs, 7, Suit::Diamonds, true},
                      DropCase{"RedSevenOnRedEight", 7, Suit::Hearts, 8, Suit::Diamonds, false},
                      DropCase{"RedSevenOnBlackNine", 7, Suit::Hearts, 9, Suit::Spades, false},
                      DropCase{"RedSevenOnBlackSix", 7, Suit::Hearts, 6, Suit::Spades, false},
                      DropCase{"QueenIntoEmptyColumn", 12, Suit::Hearts, 0, Suit::Spades, false},
                      DropCase{"KingIntoEmptyColumn", 13, Suit::Hearts, 0, Suit::Spades, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableFixture, DroppedCardGoesOntoTheFirstFittingCardItTouched) {
    // Both eights are black and fit the red seven, so only the order of touching can decide.
    // Running it with either side first rules out a fixed preference for one column.
    for (const bool leftFirst : {true, false}) {
        ClearTable();
        Card* seven = C(7, Suit::Hearts);
        Lay(0, {seven});
        Lay(2, {C(8, Suit::Spades)});
        Lay(3, {C(8, Suit::Clubs)});
        const engine::Vec3 left = t.tableau[2]->GetCardPostion(1);
        const engine::Vec3 right = t.tableau[3]->GetCardPostion(1);
        const engine::Vec3 between = (left + right) * 0.5f;
        Press(ScreenOf(seven));
        // Aims halfway between the card's present place and the chosen column, so the card nears
        // that side and touches its eight first.
        for (int i = 1; i <= 10; ++i)
            MoveTo(ScreenOf(Lerp(seven->transform().position(), leftFirst ? left : right, 0.5f)));
        // The release point lies midway between the two places, so distance cannot settle the
        // choice.
        for (int i = 1; i <= 10; ++i)
            MoveTo(ScreenOf(between));
        Release(ScreenOf(between));
        EXPECT_EQ(seven->cardTableau, leftFirst ? t.tableau[2] : t.tableau[3]) << "left first: " << leftFirst;
    }
}

TEST_F(TableFixture, KingGoesToTheNearerOfTwoEmptyColumns) {
    ClearTable();
    Card* king = C(13, Suit::Spades);
    Lay(6, {C(3, Suit::Hearts), king}, 1);
    const engine::Vec3 c3 = t.tableau[3]->GetCardPostion(0);
    const engine::Vec3 c4 = t.tableau[4]->GetCardPostion(0);
    Press(ScreenOf(king));
    // The king visits column 3 first. If the first touch decided here, as it does between two
    // fitting cards, column 3 would win.
    for (int i = 0; i < 15; ++i)
        MoveTo(ScreenOf(c3));
    // At 0.7 of the way the pointer is 0.7 of a gap from column 3 and 0.3 from column 4. The king
    // still touches both areas, and the nearer one takes it.
    const engine::Vec3 nearFour = Lerp(c3, c4, 0.7f);
    for (int i = 0; i < 15; ++i)
        MoveTo(ScreenOf(nearFour));
    EXPECT_EQ(king->touchedTableau().size(), 2u);
    Release(ScreenOf(nearFour));
    EXPECT_EQ(king->cardTableau, t.tableau[4]);
    EXPECT_EQ(t.tableau[4]->cardCount, 1);
    // The area of a column is enabled only while the column is empty, so the king's arrival
    // switches off column 4 and leaves column 3 on.
    EXPECT_FALSE(t.tableau[4]->columnTrigger->enabled());
    EXPECT_TRUE(t.tableau[3]->columnTrigger->enabled());
}

TEST_F(TableFixture, MovingARunKeepsItsOrderAndTurnsUpTheUncoveredCard) {
    ClearTable();
    Card* hidden = C(5, Suit::Clubs);
    Card* nine = C(9, Suit::Hearts);
    Card* eight = C(8, Suit::Spades);
    Card* seven = C(7, Suit::Diamonds);
    Lay(0, {C(4, Suit::Spades), hidden, nine, eight, seven}, 2);
    Card* ten = C(10, Suit::Clubs);
    Lay(4, {C(2, Suit::Hearts), ten}, 1);

    // Column 4 holds two cards, so the nine aims at index 2. The eight and the seven come along
    // and take indices 3 and 4.
    DragCardTo(nine, t.tableau[4]->GetCardPostion(2), 0.5f);
    Wait(1.0f);

    ASSERT_EQ(t.tableau[0]->cardCount, 2);
    EXPECT_EQ(t.tableau[0]->TopCard(), hidden);
    EXPECT_TRUE(hidden->isOpen);
    EXPECT_FALSE(hidden->wasClosed) << "the move record owns the fact now";
    EXPECT_EQ(Played("cardOpen"), 1);
    ASSERT_EQ(t.tableau[4]->cardCount, 5);
    // The comparison starts at index 1, because index 0 is the two of hearts. The ten was there
    // before, followed by the run in its old order.
    const std::vector<Card*> expected{ten, nine, eight, seven};
    for (int i = 0; i < 4; ++i) {
        Card* card = t.tableau[4]->cardStack[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(card, expected[static_cast<std::size_t>(i)]);
        EXPECT_EQ(card->tableauIndex, i + 1);
        EXPECT_EQ(card->cardTableau, t.tableau[4]);
        EXPECT_EQ(card->transform().position(), t.tableau[4]->GetCardPostion(i + 1));
    }
    EXPECT_EQ(ten->cardOnTop, nine);
    EXPECT_EQ(nine->cardOnTop, eight);
    EXPECT_EQ(eight->cardOnTop, seven);
    EXPECT_EQ(seven->cardOnTop, nullptr);
    EXPECT_EQ(seven->cardBelow, eight);
    // Three cards moved, but there is one record, and it names the nine, the card that was
    // dragged.
    ASSERT_EQ(t.undoController->GetMoves().size(), 1u);
    const GameMove& move = t.undoController->GetMoves()[0];
    EXPECT_EQ(move.moveType, MoveType::GameCard);
    EXPECT_EQ(move.cardMoveData.card, nine);
    EXPECT_TRUE(move.wasCardClosed);
}

TEST_F(TableFixture, UncoveringAnOpenCardTurnsNothing) {
    ClearTable();
    Card* eight = C(8, Suit::Spades);
    Card* seven = C(7, Suit::Hearts);
    Lay(0, {eight, seven});
    Lay(2, {C(8, Suit::Clubs)});
    DragCardTo(seven, t.tableau[2]->GetCardPostion(1));
    ASSERT_EQ(seven->cardTableau, t.tableau[2]);
    // The link to the seven has to be cleared, or the eight would still count as covered and a
    // foundation would refuse it.
    EXPECT_EQ(eight->cardOnTop, nullptr);
    EXPECT_FALSE(eight->wasClosed);
    EXPECT_EQ(Played("cardOpen"), 0);
    ASSERT_EQ(t.undoController->GetMoves().size(), 1u);
    EXPECT_FALSE(t.undoController->GetMoves()[0].wasCardClosed);
}

TEST_F(TableFixture, EmptyingAColumnEnablesItsAreaAndAddingDisablesIt) {
    ClearTable();
    Card* ace = C(1, Suit::Hearts);
    Lay(1, {ace});
    EXPECT_FALSE(t.tableau[1]->columnTrigger->enabled());
    // TakeCard and AddCard switch the area themselves, at once, with no drag or frame in between.
    t.tableau[1]->TakeCard();
    EXPECT_TRUE(t.tableau[1]->columnTrigger->enabled());
    EXPECT_EQ(t.tableau[1]->cardCount, 0);
    t.tableau[1]->AddCard(ace, false);
    EXPECT_FALSE(t.tableau[1]->columnTrigger->enabled());
}

TEST_F(TableFixture, FoundationAcceptsOnlyTheNextCardOfItsSuit) {
    ClearTable();
    Foundation* hearts = t.foundations[0];
    ASSERT_EQ(hearts->suit, Suit::Hearts);
    Card* covered = C(1, Suit::Hearts);
    Lay(2, {covered, C(13, Suit::Clubs)});  // a king lies on the ace in this layout
    ASSERT_EQ(covered->cardOnTop, C(13, Suit::Clubs));
    engine::LogCapture log;
    // The ace of hearts would fit the empty hearts foundation, so only the card on top can cause
    // the refusal. The log line confirms that this was the reason.
    EXPECT_FALSE(hearts->CanAdd(covered));
    EXPECT_TRUE(log.Contains("can't place (has cards on top)"));
    // Both ends of the link are cut by hand, because the loop below offers this ace again and
    // needs it uncovered.
    covered->cardOnTop = nullptr;
    C(13, Suit::Clubs)->cardBelow = nullptr;

    struct Case {
        int rank;
        Suit suit;
        int topRank;  // 0: empty foundation
        bool accepted;
    };
    // On a three of hearts the four of hearts fits, the five skips a rank and the four of diamonds
    // has the wrong suit. An empty foundation takes only the ace of its own suit.
    const Case cases[] = {{2, Suit::Hearts, 0, false}, {1, Suit::Spades, 0, false},
                          {1, Suit::Hearts, 0, true},  {5, Suit::Hearts, 3, false},
                          {4, Suit::Hearts, 3, true},  {4, Suit::Diamonds, 3, false}};
    for (const Case& c : cases) {
        hearts->ResetSelf();
        // The foundation accepts cards only in order, so it is built up from the ace. With topRank
        // 0 the loop does not run and it stays empty.
        for (int r = 1; r <= c.topRank; ++r)
            ASSERT_TRUE(hearts->AddCard(C(r, Suit::Hearts), false));
        EXPECT_EQ(hearts->CanAdd(C(c.rank, c.suit)), c.accepted)
            << c.rank << " of " << SuitName(c.suit) << " on " << c.topRank;
        const int before = hearts->Count();
        // AddCard applies the same rule itself, so a refused card returns false and leaves the
        // count as it was.
        EXPECT_EQ(hearts->AddCard(C(c.rank, c.suit), false), c.accepted);
        EXPECT_EQ(hearts->Count(), before + (c.accepted ? 1 : 0));
    }
}

TEST_F(TableFixture, FoundationEventsFollowAddsAndTakesButNotResets) {
    ClearTable();
    Foundation* spades = t.foundations[2];
    std::vector<std::pair<char, Suit>> events;
    auto a = spades->OnCardAdded.SubscribeScoped([&](Suit s) { events.push_back({'+', s}); });
    auto r = spades->OnCardRemoved.SubscribeScoped([&](Suit s) { events.push_back({'-', s}); });
    Card* ace = C(1, Suit::Spades);
    Card* two = C(2, Suit::Spades);
    ASSERT_TRUE(spades->AddCard(ace, false));
    ASSERT_TRUE(spades->AddCard(two, false));
    EXPECT_FALSE(ace->isOpen) << "only the top foundation card can be picked up";
    EXPECT_EQ(two->cardStatus, CardStatus::Foundation);
    EXPECT_EQ(two->cardFoundation, spades);
    EXPECT_EQ(spades->TakeCard(), two);
    EXPECT_TRUE(ace->isOpen);
    // The ace that is still there goes without a '-' event, and the TakeCard after it finds
    // nothing and raises none. Two adds and one take therefore give three entries.
    spades->ResetSelf();
    EXPECT_EQ(spades->TakeCard(), nullptr);
    const std::vector<std::pair<char, Suit>> expected{
        {'+', Suit::Spades}, {'+', Suit::Spades}, {'-', Suit::Spades}};
    EXPECT_EQ(events, expected);
}

TEST_F(TableFixture, DraggingAnAceOntoItsFoundationPlacesIt) {
    ClearTable();
    Card* ace = C(1, Suit::Diamonds);
    Card* under = C(6, Suit::Clubs);
    Lay(5, {under, ace}, 1);
    // The drop on a foundation scores one point and has its own sound in place of goodMove, but
    // still turns up the card it leaves behind.
    DragCardTo(ace, t.foundations[1]->transform().position());
    EXPECT_EQ(ace->cardFoundation, t.foundations[1]);
    EXPECT_EQ(t.foundations[1]->Count(), 1);
    EXPECT_EQ(t.progress->score, 1);
    EXPECT_TRUE(under->isOpen);
    EXPECT_EQ(Played("goodMoveFoundation"), 1);
    EXPECT_EQ(Played("goodMove"), 0);
}

TEST_F(TableFixture, DoubleClickSendsATopCardHomeAndItCannotBePickedUpInFlight) {
    ClearTable();
    Card* ace = C(1, Suit::Spades);
    Card* two = C(2, Suit::Spades);
    Lay(6, {two, ace});
    // The foundation owns the card from the call on, before the flight ends. Only isOpen waits for
    // the landing, and while it is false a press starts no drag.
    t.gameController->DoubleClick(ace);
    EXPECT_EQ(ace->cardFoundation, t.foundations[2]);
    EXPECT_FALSE(ace->isOpen) << "flying";
    Press(ScreenOf(ace));
    EXPECT_FALSE(ace->dragStarted());
    Release(ScreenOf(ace));
    Wait(0.4f);
    EXPECT_TRUE(ace->isOpen) << "landed";
    EXPECT_EQ(ace->cardPicture->sortingLayer(), SpriteLayers::CardLayer);
    const engine::Vec3 f = t.foundations[2]->transform().position();
    EXPECT_EQ(ace->transform().position(), (engine::Vec3{f.x, f.y, -1}));

    t.gameController->DoubleClick(two);
    EXPECT_FALSE(ace->isOpen) << "covered from the moment the two flies";
    Wait(0.4f);
    EXPECT_FALSE(ace->isOpen);
    EXPECT_TRUE(two->isOpen);
    EXPECT_EQ(t.foundations[2]->Count(), 2);
}

TEST_F(TableFixture, CardLandingUnderOneSentAfterItStaysCovered) {
    // The two follows while the ace still flies (quick double clicks, the automatic finish): the ace
    // lands under the two and must not become playable there.
    ClearTable();
    Card* ace = C(1, Suit::Hearts);
    Card* two = C(2, Suit::Hearts);
    Lay(5, {ace});
    Lay(6, {two});
    t.gameController->DoubleClick(ace);
    // A single frame leaves the ace in the air. The two is accepted all the same, because the
    // foundation already counts the ace as its top card.
    Step();
    t.gameController->DoubleClick(two);
    Wait(0.6f);
    ASSERT_EQ(ace->cardStatus, CardStatus::Foundation);
    ASSERT_EQ(two->cardFoundation, ace->cardFoundation);
    EXPECT_EQ(two->cardFoundation->cardStack.back(), two);
    EXPECT_FALSE(ace->isOpen);
    EXPECT_TRUE(two->isOpen);
}

TEST_F(TableFixture, RefusedDoubleClickPutsTheCardBackAndSoundsWrong) {
    ClearTable();
    Card* five = C(5, Suit::Hearts);
    Lay(1, {five});
    // The two cards are refused for different reasons: the five does not fit an empty foundation,
    // while the ace would fit but has a king on top. Each refusal sounds once, two in all.
    Card* coveredAce = C(1, Suit::Clubs);
    Lay(3, {coveredAce, C(13, Suit::Diamonds)});
    ASSERT_NE(coveredAce->cardOnTop, nullptr);
    t.gameController->DoubleClick(five);
    t.gameController->DoubleClick(coveredAce);
    EXPECT_EQ(five->cardTableau, t.tableau[1]);
    EXPECT_EQ(coveredAce->cardStatus, CardStatus::Tableau);
    EXPECT_EQ(Played("wrongMove"), 2);
    for (Foundation* f : t.foundations)
        EXPECT_EQ(f->Count(), 0);
}

TEST_F(TableFixture, KingFromAFoundationIntoAnEmptyColumnLeavesTheFoundation) {
    ClearTable();
    Foundation* clubs = t.foundations[3];
    // The suit goes in from the ace up, the only order the foundation takes. Each card is first
    // made active and opened, since a closed king could not be dragged away later.
    for (int r = 1; r <= 13; ++r) {
        C(r, Suit::Clubs)->SetCardActive(true);
        C(r, Suit::Clubs)->Open(false, false);
        ASSERT_TRUE(clubs->AddCard(C(r, Suit::Clubs), false));
    }
    Step(2);
    int removed = 0;
    auto sub = clubs->OnCardRemoved.SubscribeScoped([&](Suit) { ++removed; });
    Card* king = C(13, Suit::Clubs);
    DragCardTo(king, t.tableau[2]->GetCardPostion(0));
    EXPECT_EQ(clubs->Count(), 12);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(king->cardTableau, t.tableau[2]);
    EXPECT_EQ(king->cardStatus, CardStatus::Tableau);
    EXPECT_TRUE(C(12, Suit::Clubs)->isOpen);
    ASSERT_EQ(t.undoController->GetMoves().size(), 1u);
    const GameMove& move = t.undoController->GetMoves()[0];
    EXPECT_EQ(move.cardMoveData.oldCardSection, clubs);
    // The queen opens here too, yet the flag stays false: it tells of a face-down column card that
    // was uncovered, not of a foundation card that is on top again.
    EXPECT_FALSE(move.wasCardClosed);
}

TEST_F(TableFixture, WasteCardDroppedOnAColumnLeavesTheStock) {
    ClearTable();
    Card* eight = C(8, Suit::Clubs);
    Lay(2, {eight});
    Card* seven = C(7, Suit::Diamonds);
    // Five cards in the stock with three shown make the seven the open top of the waste. Dropping
    // it on the column leaves four cards in the list and two on the waste.
    SetStock({C(2, Suit::Spades), C(3, Suit::Spades), seven, C(4, Suit::Spades), C(5, Suit::Spades)});
    t.stock->GenerateStock(false, 0, false, false);
    ASSERT_TRUE(seven->isOpen);
    DragCardTo(seven, t.tableau[2]->GetCardPostion(1));
    EXPECT_EQ(seven->cardTableau, t.tableau[2]);
    EXPECT_EQ(t.gameController->GetGameCards().size(), 4u);
    EXPECT_EQ(t.stock->CardsCount(), 2);
    ASSERT_EQ(t.undoController->GetMoves().size(), 1u);
    EXPECT_EQ(t.undoController->GetMoves()[0].moveType, MoveType::FromStock);
}
