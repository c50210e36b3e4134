// The solver's work never holds a frame: a winnable deal takes a shuffle proved in advance on the frame it
// is asked for, or waits frames for it (the same deal either way, the one a seed always gave), and a smart
// hint whose answer is not there yet shows in the frame it arrives, unless the table changes first.
#include <optional>

#include "SceneFixture.h"
#include "scene/Autoplay.h"
#include "scene/SolverStrategy.h"
#include "scene/SolverUi.h"
#include "solver/Solver.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/DealDraws.h"
#include "table/GameController.h"
#include "table/GameOptions.h"
#include "table/HintController.h"
#include "table/SolverTable.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "table/WinWatch.h"
#include "table/WinnableDeals.h"
#include "ui/state/GameManager.h"

namespace {

// Frames enough for any worker answer in these tests (the searches are bounded by positions).
constexpr int kWorkerFrames = 200'000;

class SolverOffFrameTest : public SceneFixture {
  protected:
    WinnableDeals& deals() { return *m().solver.deals; }
    WinWatch& watch() { return *m().solver.watch; }
    HintController& hint() { return *m().undoHint.hintController; }
    GameController& gc() { return *t().gameController; }

    // The deal a seed gave before any of this moved off the frame: the table's shuffles one after
    // another, from the generators as they stand, each proved or not with the same budget, the first
    // proved one dealt (else the last); and the generators as that deal leaves them.
    struct Expected {
        solver::Position deal;
        DealDraws after;
    };
    Expected ExpectedDeal() {
        std::array<solver::CardId, solver::kDeck> deck{};
        for (std::size_t i = 0; i < deck.size(); ++i)
            deck[i] = SolverTable::IdOf(*t().cardManager->GetCards()[i]);
        DealDraws draws = DealDraws::Now();
        solver::Solver solver;
        for (int shuffle = 1;; ++shuffle) {
            const solver::Position p = solver::DealPosition(DealOrder(deck, draws));
            if (solver.Solve(p, deals().limits).verdict == solver::Verdict::Winnable ||
                shuffle >= kWinnableDealShuffles)
                return {p, draws};
        }
    }
    bool WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < kWorkerFrames && !done(); ++i)
            app().Step();
        return done();
    }
    // Plays the next move of the winning line through the real input path.
    void PlayNext() {
        ASSERT_TRUE(watch().WaitForVerdict(5));
        const auto move = watch().nextMove();
        ASSERT_TRUE(move);
        const auto planned = SolverStrategy::Planned(t(), *move);
        ASSERT_TRUE(planned) << solver::MoveText(*move);
        Autoplay hand(app().runtime(), m());
        ASSERT_TRUE(hand.Perform(*planned)) << solver::MoveText(*move);
        Settle();
    }
};

TEST_F(SolverOffFrameTest, WinnableDealsAreTheSeedsDealsWhetherReadyOrWaitedFor) {
    LaunchAndSettle();
    m().solver.options->SetWinnableDeals(true);
    // Asked in the frame the switch goes on: nothing can be ready, so the deal waits frames.
    {
        const Expected expected = ExpectedDeal();
        const std::int64_t asked = frame();
        gc().StartGame();
        EXPECT_TRUE(gc().IsDealPending());
        EXPECT_TRUE(gc().IsDealing());
        EXPECT_TRUE(gc().IsGameRunning);
        EXPECT_EQ(GameManager::CurrentGameState, GameState::Idle);
        EXPECT_TRUE(app().State()["solver"]["dealPending"].get<bool>());
        for (const Tableau* column : t().tableau)
            EXPECT_TRUE(column->cardStack.empty()) << "a waiting deal shows an empty table";
        app().Step();
        EXPECT_TRUE(app().runtime().SaveScreenshot(testing::TempDir() + "/deal_waiting_portrait.png"));
        ASSERT_TRUE(WaitFor([&] { return !gc().IsDealPending(); }));
        EXPECT_GT(frame(), asked) << "the deal started in a later frame";
        EXPECT_EQ(SolverTable::ReadDeal(gc()), expected.deal);
        EXPECT_TRUE(expected.after.IsNow()) << "the generators go on as after the same deal";
        Settle();
    }
    // Between games the next shuffle is found: the deal starts in the frame it is asked for.
    for (int game = 0; game < 4; ++game) {
        if (game == 2) {
            app().Resize(960, 540);
            app().Step(10);
        }
        ASSERT_TRUE(WaitFor([&] { return deals().Ready(); }));
        const Expected expected = ExpectedDeal();
        gc().StartGame();
        EXPECT_FALSE(gc().IsDealPending()) << "game " << game;
        EXPECT_EQ(SolverTable::ReadDeal(gc()), expected.deal) << "game " << game;
        ASSERT_TRUE(deals().lastTaken());
        EXPECT_TRUE(expected.after.IsNow());
        solver::Solver solver;
        if (deals().lastTaken()->proved) {
            EXPECT_EQ(solver.Solve(*SolverTable::ReadDeal(gc())).verdict, solver::Verdict::Winnable);
        }
        if (game == 1 || game == 2) {
            app().Step(12);
            EXPECT_TRUE(app().runtime().SaveScreenshot(testing::TempDir() + "/deal_flight_" +
                                                       (game == 1 ? "portrait" : "landscape") + ".png"));
        }
        Settle();
    }
}

TEST_F(SolverOffFrameTest, WithTheSwitchOffADealStartsAtOnceFromTheGeneratorsAsTheyStand) {
    LaunchAndSettle();
    const DealDraws before = DealDraws::Now();
    gc().StartGame();
    EXPECT_FALSE(gc().IsDealPending());
    std::array<solver::CardId, solver::kDeck> deck{};
    for (std::size_t i = 0; i < deck.size(); ++i)
        deck[i] = SolverTable::IdOf(*t().cardManager->GetCards()[i]);
    DealDraws draws = before;
    EXPECT_EQ(SolverTable::ReadDeal(gc()), solver::DealPosition(DealOrder(deck, draws)));
    EXPECT_TRUE(draws.IsNow());
}

class SmartHintTest : public SolverOffFrameTest {
  protected:
    // A proved deal with smart hints on and two moves of its winning line played.
    void SetUp() override {
        LaunchAndSettle();
        m().solver.options->SetWinnableDeals(true);
        m().solver.options->SetSmartHints(true);
        gc().StartGame();
        ASSERT_TRUE(WaitFor([&] { return !gc().IsDealPending(); }));
        Settle();
        PlayNext();
        PlayNext();
    }
    // Undoes a move and asks for a hint in the same frame: the watch has no answer for that table yet.
    void UndoAndAskForAHint() {
        t().undoController->Undo();
        hint().ShowHint();
    }
    // Steps frames until the watch answers: the hint waits until then and shakes in that frame.
    void ExpectHintWhenTheAnswerArrives();
};

TEST_F(SmartHintTest, APendingHintShakesTheNextMoveInTheFrameTheAnswerArrives) {
    for (const char* orientation : {"portrait", "landscape"}) {
        SCOPED_TRACE(orientation);
        if (orientation[0] == 'l') {
            app().Resize(960, 540);
            app().Step(10);
        }
        UndoAndAskForAHint();
        ASSERT_TRUE(hint().IsHintPending());
        EXPECT_TRUE(app().runtime().SaveScreenshot(testing::TempDir() + "/smart_hint_pending_" + orientation +
                                                   ".png"));
        ExpectHintWhenTheAnswerArrives();
        app().Step(6);
        EXPECT_TRUE(
            app().runtime().SaveScreenshot(testing::TempDir() + "/smart_hint_shown_" + orientation + ".png"));
    }
}

void SmartHintTest::ExpectHintWhenTheAnswerArrives() {
    EXPECT_EQ(hint().hintTarget(), nullptr);
    EXPECT_TRUE(app().State()["solver"]["hintPending"].get<bool>());
    for (int i = 0; i < kWorkerFrames && !watch().verdict(); ++i) {
        app().Step();
        if (!watch().verdict()) {
            EXPECT_TRUE(hint().IsHintPending());
        }
    }
    ASSERT_EQ(watch().verdict(), solver::Verdict::Winnable);
    // The frame that picked the answer up shows the hint.
    EXPECT_FALSE(hint().IsHintPending());
    const solver::Move next = *watch().nextMove();
    if (next.kind == solver::Move::Kind::Draw) {
        EXPECT_TRUE(hint().IsStockHinted());
    } else {
        ASSERT_NE(hint().hintCard(), nullptr);
        EXPECT_EQ(SolverTable::IdOf(*hint().hintCard()), next.card);
    }
    EXPECT_FALSE(app().State()["solver"]["hintPending"].get<bool>());
}

TEST_F(SmartHintTest, AnUndoOrADrawWhileTheHintWaitsDropsIt) {
    const auto expectDropped = [&] {
        app().Step();
        EXPECT_FALSE(hint().IsHintPending());
        ASSERT_TRUE(WaitFor([&] { return watch().verdict().has_value(); }));
        app().Step(2);
        EXPECT_EQ(hint().hintTarget(), nullptr) << "a dropped hint never shakes";
    };
    // Another undo before the answer.
    UndoAndAskForAHint();
    ASSERT_TRUE(hint().IsHintPending());
    t().undoController->Undo();
    expectDropped();
    // A draw (as the stock's tap makes it), a hint asked in its frame, then another draw before the answer.
    t().stock->GenerateStock(true, 0, true, false);
    hint().ShowHint();
    ASSERT_TRUE(hint().IsHintPending());
    t().stock->GenerateStock(true, 0, true, false);
    expectDropped();
}

}  // namespace
