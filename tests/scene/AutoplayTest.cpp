// Autoplay plays real games through the input path and keeps the table's rules; the rule checker
// itself notices every kind of broken table.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

#include "SceneFixture.h"
#include "player/SaveController.h"
#include "scene/Autoplay.h"
#include "scene/TableInvariants.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "ui/menu/StartScreen.h"

namespace {

using AutoplayTest = SceneFixture;

TEST_F(AutoplayTest, PlaysGamesToTheirEndWithoutBreakingARule) {
    Launch();
    Autoplay autoplay(app().runtime(), m());
    const AutoplayResult r = autoplay.Run(4);
    EXPECT_EQ(r.games, 4);
    EXPECT_EQ(r.invariantViolations, 0);
    EXPECT_GT(r.moves, 4 * 10);
    EXPECT_GT(r.frames, 0);
    EXPECT_NEAR(r.simSeconds, static_cast<double>(r.frames) / 60.0, 0.01);
    EXPECT_EQ(r.Line().rfind("autoplay: games=4 won=", 0), 0u) << r.Line();
    EXPECT_TRUE(CheckTableInvariants(t()).empty());
}

// At the top of the coin range the balance stops at its end (it never wraps): the check follows it
// there, card by card, instead of calling a rich player's balance a violation.
TEST_F(AutoplayTest, TheBalanceCheckHoldsAtTheTopOfTheCoinRange) {
    for (const std::int32_t start :
         {std::numeric_limits<std::int32_t>::max() - 3, std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(start);
        Launch();
        m().save->playerData.coins = start;
        Autoplay autoplay(app().runtime(), m());
        const AutoplayResult r = autoplay.Run(3);
        EXPECT_EQ(r.invariantViolations, 0) << r.Line();
        EXPECT_EQ(m().save->playerData.coins, std::numeric_limits<std::int32_t>::max());
    }
}

bool Mentions(const std::vector<std::string>& problems, const std::string& text) {
    for (const std::string& p : problems) {
        if (p.find(text) != std::string::npos)
            return true;
    }
    return false;
}

TEST_F(AutoplayTest, RuleCheckerFindsEveryKindOfBrokenTable) {
    LaunchAndSettle();
    Card* king = C(13, Suit::Clubs);
    Card* eight = C(8, Suit::Spades);
    Card* seven = C(7, Suit::Hearts);
    Card* two = C(2, Suit::Diamonds);
    Card* nine = C(9, Suit::Hearts);
    Card* ace = C(1, Suit::Hearts);
    Card* three = C(3, Suit::Hearts);
    const auto layBase = [&] {
        // Column 0: KC face down under the run 8S 7H; column 1: 2D face down under 9H; AH home.
        LayTable({{0, {king, eight, seven}, 1}, {1, {two, nine}, 1}});
        t().gameController->GetGameCards().erase(std::find(t().gameController->GetGameCards().begin(),
                                                           t().gameController->GetGameCards().end(), ace));
        ace->SetCardActive(true);
        ace->Open(false, false);
        t().foundations[0]->AddCard(ace, false);
        t().stock->GenerateStock(false, 0, false, false);
    };
    struct Case {
        const char* expected;
        std::function<void()> breakIt;
    } cases[] = {
        {"7H is held by 2 piles", [&] { t().tableau[1]->cardStack.push_back(seven); }},
        {"KC is held by 0 piles", [&] { std::erase(t().tableau[0]->cardStack, king); }},
        {"9H in column 1 does not know its column", [&] { nine->cardStatus = CardStatus::Foundation; }},
        {"the top of column 1 is face down", [&] { nine->isOpen = false; }},
        {"KC in column 0 is face down but linked", [&] { king->cardOnTop = eight; }},
        {"7H in column 0 is not linked to 8S", [&] { eight->cardOnTop = nullptr; }},
        {"9H in column 0 does not fit on 7H",
         [&] {
             Tableau* from = t().tableau[1];
             Tableau* to = t().tableau[0];
             from->cardStack.pop_back();
             --from->cardCount;
             seven->cardOnTop = nine;
             nine->cardBelow = seven;
             nine->cardTableau = to;
             nine->tableauIndex = to->cardCount++;
             to->cardStack.push_back(nine);
         }},
        {"3H on the Hearts foundation is out of order",
         [&] {
             std::erase(t().gameController->GetGameCards(), three);
             ace->isOpen = false;
             three->cardStatus = CardStatus::Foundation;
             three->cardFoundation = t().foundations[0];
             three->isOpen = true;
             t().foundations[0]->cardStack.push_back(three);
             ++t().progress->score;
         }},
        {"on the waste is playable under another card", [&] { t().stock->stockStack[0]->isOpen = true; }},
        {"score 3 but 1 cards on the foundations", [&] { t().progress->score = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        layBase();
        ASSERT_TRUE(CheckTableInvariants(t()).empty()) << CheckTableInvariants(t()).front();
        c.breakIt();
        const std::vector<std::string> problems = CheckTableInvariants(t());
        EXPECT_TRUE(Mentions(problems, c.expected))
            << (problems.empty() ? "no problem found" : problems.front());
    }
}

}  // namespace

namespace {

// The whole game: every deal starts from the start screen's play button (through the menu's home and
// the new-game question when a game is stuck), won games run their award, and the extras (undo with
// its exact check, hints, the menu, home and continue) happen along the way.
class GameAutoplayTest : public SceneFixture {
  protected:
    GameAutoplayTest() { settings.dealAtLaunch = false; }
};

TEST_F(GameAutoplayTest, PlaysThroughTheStartScreenTheButtonsAndTheAwardUntilAWin) {
    Launch();
    Autoplay autoplay(app().runtime(), m());
    // Game by game until one is won (its award paid and the start screen back): a simple player wins
    // a few deals in a hundred, the fixed seed makes the count the same every run.
    AutoplayResult r;
    while (r.won == 0 && r.games < 40 && r.invariantViolations == 0)
        r = autoplay.Run(1);
    EXPECT_EQ(r.invariantViolations, 0) << r.Line();
    EXPECT_GT(r.won, 0) << r.Line();
    EXPECT_TRUE(m().screens.startScreen->isShown());
    EXPECT_TRUE(CheckTableInvariants(t()).empty());
}

}  // namespace

namespace {

// The solver's winning lines played through the input path: after every move of a line the table is
// exactly the position the solver's own rules give (a difference is a violation), and the games it
// proves winnable are won.
TEST_F(AutoplayTest, SolverLinesPlayThroughTheRealTableAndWin) {
    Launch();
    Autoplay autoplay(app().runtime(), m());
    autoplay.UseSolver({200'000, 1e9, nullptr});  // a deal not proved by then is played the simple way
    const AutoplayResult r = autoplay.Run(8);
    EXPECT_EQ(r.invariantViolations, 0);
    const int proved = autoplay.solverStrategy()->dealsProved();
    EXPECT_GE(proved, 4) << r.Line();
    EXPECT_GE(autoplay.solverStrategy()->lineMoves(), 50 * proved);
    EXPECT_GE(r.won, proved) << r.Line();
}

}  // namespace
