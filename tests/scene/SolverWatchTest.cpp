// The solver behind the table, end to end: the watch's verdict after every move, the "no win from here"
// banner and its rewind through undo, winnable deals, smart hints, and the switches kept across a
// restart.
#include <unistd.h>

#include <filesystem>
#include <optional>

#include "SceneFixture.h"
#include "engine/ui/Button.h"
#include "scene/Autoplay.h"
#include "scene/SolverStrategy.h"
#include "scene/SolverUi.h"
#include "scene/TableSnapshot.h"
#include "scene/TableTouch.h"
#include "solver/Solver.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/GameOptions.h"
#include "table/HintController.h"
#include "table/SolverTable.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/WinWatch.h"
#include "ui/popups/GameOptionsPopup.h"
#include "ui/popups/LostBanner.h"

namespace {

// Every move the rules allow from the position.
std::vector<solver::Move> LegalMoves(const solver::Position& p) {
    // Candidates are generated loosely and ApplyMove decides: each is tried on a copy of the
    // position, and a refused one is dropped. The rules therefore live in the solver alone.
    std::vector<solver::Move> moves;
    const auto tryMove = [&](const solver::Move& m) {
        solver::Position q = p;
        if (solver::ApplyMove(q, m))
            moves.push_back(m);
    };
    tryMove(solver::Move::MakeDraw());
    std::vector<std::pair<int, solver::CardId>> sources;
    // Cards below index down are face down and cannot move. With down 3 and count 5, the cards at
    // 3 and 4 become sources, each standing for the run from it to the end.
    for (int c = 0; c < solver::kColumns; ++c) {
        const solver::Column& col = p.columns[c];
        for (int i = col.down; i < col.count; ++i)
            sources.push_back({c, col.cards[i]});
    }
    // Only the waste's top card can be played; an empty waste gives no source.
    if (const auto top = p.stock.Top())
        sources.push_back({solver::kWaste, *top});
    // home[s] counts the cards of a suit already home, and ranks start at 0, so with 3 home the
    // top card has rank 2. A suit with none home offers nothing.
    for (int s = 0; s < solver::kSuits; ++s) {
        if (p.home[s] > 0)
            sources.push_back({solver::kHome, solver::MakeCard(s, p.home[s] - 1)});
    }
    for (const auto& [from, card] : sources) {
        // Columns, waste and home share one numbering. The waste is skipped as a target because
        // cards reach it only by a draw.
        for (int to = 0; to <= solver::kHome; ++to) {
            if (to != solver::kWaste)
                tryMove(solver::Move::MakePlay(from, to, card));
        }
    }
    return moves;
}

// Ties the real table to the solver: positions are read from the table, moves are chosen by the
// watch or a local solver, and Play carries them out through the input path. Each step waits for
// the table to settle, so the next reading sees cards at rest.
class SolverWatchTest : public SceneFixture {
  protected:
    // A deal the solver has proved winnable (the winnable-deals switch on for it).
    void LaunchWinnableDeal() {
        // The switch has to be on before StartGame, since it is this second deal, not the one made
        // at launch, that must be proved.
        LaunchAndSettle();
        m().solver.options->SetWinnableDeals(true);
        t().gameController->StartGame();
        Settle();
    }
    WinWatch& watch() { return *m().solver.watch; }
    // A table that cannot be read records a failure and gives an empty position, so callers need
    // no check of their own.
    solver::Position Now() {
        const auto p = SolverTable::Read(*t().gameController);
        EXPECT_TRUE(p);
        return p.value_or(solver::Position{});
    }
    // Call this before looking at the banner: it waits for the watch's answer and then steps the
    // frames the banner needs to catch up. The result is empty if no answer came in time.
    std::optional<solver::Verdict> Verdict() {
        EXPECT_TRUE(watch().WaitForVerdict(5));
        app().Step(2);  // the banner follows on the next frame
        return watch().verdict();
    }
    // The solver's move is first turned into a plan for the table, then performed. A failed
    // assertion here returns from Play only, so a calling test goes on to its next line.
    void Play(const solver::Move& move) {
        const auto planned = SolverStrategy::Planned(t(), move);
        ASSERT_TRUE(planned) << solver::MoveText(move);
        Autoplay hand(app().runtime(), m());
        ASSERT_TRUE(hand.Perform(*planned)) << solver::MoveText(move);
        Settle();
    }
    // Follows the winning line until a move that loses the game can be made; makes it.
    bool Blunder() {
        // Returns true only once a losing move has been played. It gives up with false when the
        // table is no longer winnable, when the watch has no next move, or after 150 steps.
        solver::Solver solver;
        for (int step = 0; step < 150; ++step) {
            // Still describes the table after Verdict() below, which steps frames but plays
            // nothing.
            const solver::Position p = Now();
            if (Verdict() != solver::Verdict::Winnable)
                return false;
            EXPECT_FALSE(m().solver.banner->shown()) << "the banner over a winnable table";
            for (const solver::Move& m : LegalMoves(p)) {
                solver::Position q = p;
                solver::ApplyMove(q, m);
                // Only a Lost verdict counts as a blunder; with any other outcome the move is
                // passed over, so the banner is expected on firm ground.
                if (solver.Solve(q, {200'000, 0.2, nullptr}).verdict == solver::Verdict::Lost) {
                    Play(m);
                    return true;
                }
            }
            const auto next = watch().nextMove();
            if (!next)
                return false;
            Play(*next);
        }
        return false;
    }
};

TEST_F(SolverWatchTest, LosingMoveShowsTheBannerAndRewindRestoresTheLastWinnableTable) {
    LaunchWinnableDeal();
    // Along the winning line the search finds a move that loses the game.
    ASSERT_EQ(Verdict(), solver::Verdict::Winnable);
    ASSERT_TRUE(Blunder());
    ASSERT_EQ(Verdict(), solver::Verdict::Lost);
    EXPECT_TRUE(m().solver.banner->shown());
    // The blunder is the only move made since the last winnable table, so a single undo leads
    // back.
    EXPECT_EQ(watch().rewindSteps(), 1);
    const nlohmann::json state = app().State();
    EXPECT_EQ(state["solver"]["verdict"], "lost");
    EXPECT_TRUE(state["solver"]["lostBanner"]["visible"].get<bool>());
    EXPECT_TRUE(state["buttons"]["rewind"]["interactable"].get<bool>());
    // A smart hint has no move to show: nothing shakes (the table alone has no alert to say so).
    m().solver.options->SetSmartHints(true);
    m().undoHint.hintController->ShowHint();
    EXPECT_EQ(m().undoHint.hintController->hintTarget(), nullptr);
    EXPECT_TRUE(app().runtime().SaveScreenshot(testing::TempDir() + "/lost_banner_portrait.png"));
    app().Resize(960, 540);
    app().Step(10);
    EXPECT_TRUE(app().runtime().SaveScreenshot(testing::TempDir() + "/lost_banner_landscape.png"));
    // Back to the first size before tapping; the button's place is then read afresh, because the
    // state taken earlier may hold another layout.
    app().Resize(540, 960);
    Settle();

    // One tap on rewind: through undo, back to the table before the losing move.
    const int undosBefore = state["undoCount"].get<int>();
    const nlohmann::json rewind = app().State()["buttons"]["rewind"];
    app().Tap(rewind["x"].get<float>(), rewind["y"].get<float>());
    Settle();
    // One losing move costs one undo: a count of 12 before the tap must read 11 after it.
    EXPECT_EQ(app().State()["undoCount"].get<int>(), undosBefore - 1);
    EXPECT_EQ(Verdict(), solver::Verdict::Winnable);
    EXPECT_FALSE(m().solver.banner->shown());
}

// Makes the rewind cross several moves at once, and compares the whole table rather than only the
// verdict.
TEST_F(SolverWatchTest, RewindGoesBackExactlyToTheLastWinnableTable) {
    LaunchWinnableDeal();
    ASSERT_EQ(Verdict(), solver::Verdict::Winnable);
    std::string beforeBlunder;
    solver::Solver solver;
    // Find the blunder, remembering the table just before it, then play two more moves after it.
    for (int step = 0; step < 150; ++step) {
        const solver::Position p = Now();
        ASSERT_EQ(Verdict(), solver::Verdict::Winnable);
        std::optional<solver::Move> losing;
        // The search of Blunder() written out, because the snapshot has to be taken between
        // finding the losing move and playing it.
        for (const solver::Move& move : LegalMoves(p)) {
            solver::Position q = p;
            solver::ApplyMove(q, move);
            if (solver.Solve(q, {200'000, 0.2, nullptr}).verdict == solver::Verdict::Lost) {
                losing = move;
                break;
            }
        }
        if (losing) {
            beforeBlunder = TableSnapshot(t());
            Play(*losing);
            break;
        }
        // The next move can be dereferenced because the table was asserted winnable at the top of
        // this step.
        Play(*watch().nextMove());
    }
    // Empty when no losing move turned up in 150 steps; without one there is nothing to rewind to.
    ASSERT_FALSE(beforeBlunder.empty());
    // Up to two draws on top of the blunder, so the rewind has as many as 1 + 2 = 3 moves to take
    // back. A lost table stays lost whatever is played, so the verdict below must still be Lost.
    for (int extra = 0; extra < 2; ++extra) {
        const auto moves = LegalMoves(Now());
        const auto draw = std::find(moves.begin(), moves.end(), solver::Move::MakeDraw());
        if (draw != moves.end())
            Play(*draw);
    }
    ASSERT_EQ(Verdict(), solver::Verdict::Lost);
    ASSERT_TRUE(m().solver.banner->shown());
    // Runs the button's handler directly; the test above covers the tap itself.
    m().solver.rewindButton->onClick.Invoke();
    Settle();
    EXPECT_EQ(TableSnapshot(t()), beforeBlunder);
    EXPECT_EQ(Verdict(), solver::Verdict::Winnable);
}

TEST_F(SolverWatchTest, WinnableDealsAreProvedBeforeTheirFlight) {
    LaunchAndSettle();
    m().solver.options->SetWinnableDeals(true);
    // A separate solver, so the proof does not lean on the one that chose the deal.
    solver::Solver solver;
    for (int deal = 0; deal < 6; ++deal) {
        t().gameController->StartGame();
        // The first deal after the switch goes on waits a few frames for its proof.
        for (int i = 0; i < 200'000 && t().gameController->IsDealPending(); ++i)
            app().Step();
        // Read before Settle(), so the deal is checked as it starts and not after the cards have
        // landed.
        const auto p = SolverTable::ReadDeal(*t().gameController);
        ASSERT_TRUE(p);
        EXPECT_EQ(solver.Solve(*p).verdict, solver::Verdict::Winnable) << "deal " << deal;
        Settle();
    }
}

// The watch reads the table again only when its fingerprint changes: every change the reading sees
// changes the fingerprint, and putting the table back gives the fingerprint back.
TEST_F(SolverWatchTest, EveryChangeTheReadingSeesChangesTheFingerprint) {
    LaunchAndSettle();
    GameController& gc = *t().gameController;
    std::vector<std::uint64_t> before, now;
    SolverTable::Fingerprint(gc, before);
    // The reference for all cases: each change must give a reading different from this one.
    const std::optional<solver::Position> read = SolverTable::Read(gc);
    ASSERT_TRUE(read);
    ASSERT_FALSE(t().stock->stockStack.empty()) << "the deal's first draw shows cards on the waste";
    // References to the cards themselves, so they stay valid while a case takes their pointers off
    // a stack, and undo can push the same card back.
    Tableau& column = *t().tableau[6];
    Card& top = *column.cardStack.back();
    Card& waste = *t().stock->stockStack.back();
    // Saved because the change cannot be reversed by itself: any suit but spades becomes spades,
    // which loses what it was.
    const Suit topSuit = top.suit;
    struct Case {
        const char* name;
        std::function<void()> change, undo;
    };
    // Each undo must restore the table exactly, since the next case starts from the same table and
    // is compared with the same reference.
    const Case cases[] = {
        {"a column's top turned down", [&] { top.isOpen = false; }, [&] { top.isOpen = true; }},
        {"a card of a column renumbered", [&] { ++top.number; }, [&] { --top.number; }},
        {"a card of a column given another suit",
         [&] { top.suit = top.suit == Suit::Spades ? Suit::Hearts : Suit::Spades; },
         [&] { top.suit = topSuit; }},
        {"a card taken off a column", [&] { column.cardStack.pop_back(); },
         [&] { column.cardStack.push_back(&top); }},
        {"the stock's index moved", [&] { ++t().stock->deckIndex; }, [&] { --t().stock->deckIndex; }},
        {"the waste's top renumbered", [&] { ++waste.number; }, [&] { --waste.number; }},
        {"the waste's top taken off", [&] { t().stock->stockStack.pop_back(); },
         [&] { t().stock->stockStack.push_back(&waste); }},
        {"a foundation given a card", [&] { t().foundations[0]->cardStack.push_back(&top); },
         [&] { t().foundations[0]->cardStack.pop_back(); }},
    };
    // No frame is stepped in this loop, so the game never runs on an altered table.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        SolverTable::Fingerprint(gc, now);
        const std::optional<solver::Position> changed = SolverTable::Read(gc);
        // A table the reading refuses, such as one with a card in two places, gives no position,
        // and that also counts as a change.
        EXPECT_FALSE(changed && *changed == *read) << "the case must change what the reading gives";
        EXPECT_NE(now, before);
        c.undo();
        SolverTable::Fingerprint(gc, now);
        EXPECT_EQ(now, before);
    }
}

TEST_F(SolverWatchTest, SmartHintShakesTheNextMoveOfAWinningLine) {
    LaunchWinnableDeal();
    m().solver.options->SetSmartHints(true);
    for (int step = 0; step < 5; ++step) {
        ASSERT_EQ(Verdict(), solver::Verdict::Winnable);
        // Taken before the hint and the play, because playing the move makes the watch answer for
        // a new table.
        const solver::Move next = *watch().nextMove();
        m().undoHint.hintController->ShowHint();
        // A draw has no card of its own to shake, so the hint falls on the stock instead.
        if (next.kind == solver::Move::Kind::Draw) {
            EXPECT_TRUE(m().undoHint.hintController->IsStockHinted());
        } else {
            ASSERT_NE(m().undoHint.hintController->hintCard(), nullptr);
            EXPECT_EQ(SolverTable::IdOf(*m().undoHint.hintController->hintCard()), next.card);
        }
        Play(next);
    }
}

TEST_F(SolverWatchTest, SwitchesPersistAcrossARestart) {
    // mkdtemp overwrites the X's in this string with the name it creates, so folder holds the real
    // path from then on; both launches share it.
    std::string folder = (std::filesystem::temp_directory_path() / "solitaire-switches-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const auto sameFolder = [&](engine::AppOptions& o) { o.dataDir = folder; };
    settings.dealAtLaunch = false;
    Launch(sameFolder);
    app().Wait(2);
    // The starting values matter: two switches off and one on. Each tap below moves its switch
    // away from that, so a second start that merely fell back to the defaults would fail.
    EXPECT_FALSE(m().solver.options->winnableDeals());
    EXPECT_FALSE(m().solver.options->smartHints());
    EXPECT_TRUE(m().solver.options->noWinCheck());
    // Through the menu's settings button, the settings' game row and the switches, as a player would.
    const auto tap = [&](const char* name) {
        // Looked up for every tap, as a button's place and state are only known once the screen
        // holding it is open. The wait afterwards gives the next screen time to appear.
        const nlohmann::json b = app().State()["buttons"][name];
        ASSERT_TRUE(b["interactable"].get<bool>()) << name;
        app().Tap(b["x"].get<float>(), b["y"].get<float>());
        app().Wait(1);
    };
    tap("menu");
    tap("menuSettings");
    tap("settingsGame");
    EXPECT_TRUE(m().solver.popup->isVisible);
    tap("optionsWinnableDeals");
    tap("optionsSmartHints");
    tap("optionsNoWinCheck");
    const nlohmann::json solverState = app().State()["solver"];
    EXPECT_TRUE(solverState["winnableDeals"].get<bool>());
    EXPECT_TRUE(solverState["smartHints"].get<bool>());
    EXPECT_FALSE(solverState["noWinCheck"].get<bool>());

    // A new start on the same folder, so the switches can only come from what the first run
    // stored.
    Launch(sameFolder);
    EXPECT_TRUE(m().solver.options->winnableDeals());
    EXPECT_TRUE(m().solver.options->smartHints());
    EXPECT_FALSE(m().solver.options->noWinCheck());
    // Called by hand so the fixture is torn down before its folder is deleted. The test framework
    // calls it again afterwards, so TearDown must bear a second call.
    TearDown();
    std::filesystem::remove_all(folder);
}

}  // namespace
