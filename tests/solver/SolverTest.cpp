// Positions whose answers are known, and every winning line played back by the rules to a won table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "solver/Position.h"
#include "solver/RandomDeal.h"
#include "solver/Rules.h"
#include "solver/Solver.h"
#include "solver/SolverTestSupport.h"

namespace {

using solver::Position;
using solver::Verdict;
using solver_test::ExpectWinningLine;
using solver_test::kBuried;
using solver_test::kDeadDeal;
using solver_test::KnownCase;
using solver_test::Parse;
using solver_test::SmallDeal;

class KnownAnswer : public testing::TestWithParam<KnownCase> {};

TEST_P(KnownAnswer, IsFound) {
    const Position p = Parse(GetParam().position);
    solver::Solver solver;
    const solver::Result r = solver.Solve(p);
    EXPECT_EQ(r.verdict, GetParam().verdict) << solver::ToText(p);
    if (GetParam().verdict == Verdict::Winnable)
        ExpectWinningLine(p, r);
}

// The dead deal of the shared cases (nothing but black cards within reach, none an ace) with the stock
// in another order (two cards of it swapped) makes a winnable deal.
const char* const kLiveDeal =
    "C0: Ks\nC1: Ah | Qs\nC2: Ad Ac | Js\nC3: Ts 2h 3h | Kc\nC4: 4h 5h 6h 7h | Qc\n"
    "C5: 8h 9h Th Jh Qh | Jc\nC6: Kh 2d 3d 4d 5d 6d | Tc\n"
    "S: 7d 8d As 9d Td 8s Jd Qd 7s Kd 9s 6s 2c 3c 5s 4c 5c 4s 6c 7c 3s 8c 9c 2s i=3 n=3\nF: 0 0 0 0\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, KnownAnswer,
    testing::Values(
        KnownCase{"Won", "F: 13 13 13 13\n", Verdict::Winnable},
        KnownCase{"OneMoveFromTheWasteWins", "F: 13 13 13 12\nS: Kc i=0 n=1\n", Verdict::Winnable},
        KnownCase{"EverythingFaceUpIsDecided", "F: 10 10 13 13\nC0: Ks Qh\nC1: Kh Qs Jh\nC2: Js\n",
                  Verdict::Winnable},
        KnownCase{"DeadFromTheStart", kDeadDeal, Verdict::Lost},
        // The queen of spades covers both red kings and the jack it needs; only a king can go into the
        // empty columns, and no red king can be had for the queen to lie on.
        KnownCase{"AQueenCannotGoIntoAnEmptyColumn", "F: 10 12 12 13\nC0: Js Kd Kh | Qs\nC1: Ks\n",
                  Verdict::Lost},
        // The same cards with a red king on top: into an empty column, and the queen under it follows.
        KnownCase{"AKingIntoAnEmptyColumnOpensTheWay", "F: 10 12 12 13\nC0: Js Kd Qs | Kh\nC1: Ks\n",
                  Verdict::Winnable},
        // The dead deal with the ace of spades where the first draw shows it: only the order of the
        // stock made the deal lost.
        KnownCase{"LostOnlyThroughTheStockOrder", kLiveDeal, Verdict::Winnable},
        KnownCase{"BuriedUnderBothItsPlacesAndALowerCardOfItsSuit", kBuried, Verdict::Lost}),
    [](const testing::TestParamInfo<KnownCase>& info) { return info.param.name; });

TEST(Solver, SafeCardsGoHomeFromTheColumnsButNotTheWaste) {
    // Every card of the other colour below the two is home: it goes by itself from a column. From the
    // waste it is only a candidate, since taking a stock card changes which cards later draws show.
    const Position p = Parse(
        "F: 2 2 2 13\nC0: 3s\nC1: Kh Qh Jh Th 9h 8h 7h 6h 5h 4h 3h\n"
        "S: Kd Qd Jd Td 9d 8d 7d 6d 5d 4d Ks Qs Js Ts 9s 8s 7s 6s 5s 4s 3d i=0 n=1\n");
    Position q = p;
    std::vector<solver::Move> moves;
    EXPECT_GT(solver::AutoHome(q, &moves), 0);
    EXPECT_EQ(q.home[0], 3);  // the three of spades went home first
    EXPECT_EQ(moves.front(), solver::Move::MakePlay(0, solver::kHome, *solver::ParseCard("3s")));
    EXPECT_EQ(q.stock.count, p.stock.count);
}

TEST(Solver, ABuriedCardIsSeenWithoutASearch) {
    EXPECT_TRUE(solver::BuriedForGood(Parse(kBuried)));
    // One eight elsewhere: the seven may lie on it one day.
    EXPECT_FALSE(
        solver::BuriedForGood(Parse("F: 7 5 13 7\nC0: 8s 9s 6h 7h | Ks\n"
                                    "S: 8c Ts Js Qs 8h 9h Th Jh Qh Kh 9c Tc Jc Qc Kc i=0 n=3\n")));
    solver::Solver solver;
    EXPECT_EQ(solver.Solve(Parse(kBuried)).nodes, 0u);
}

TEST(Solver, RefusesPositionsThatCannotBe) {
    solver::Solver solver;
    Position p = Parse("F: 13 13 13 12\nS: Kc i=0 n=1\n");
    p.columns[0].cards[0] = p.stock.cards[0];  // the king of clubs twice
    p.columns[0].count = 1;
    EXPECT_EQ(solver.Solve(p).verdict, Verdict::Undecided);
    // The text form refuses what it cannot read instead of failing.
    for (const char* bad : {"S: Kc i=x n=1\n", "S: Kc i=1e9\n", "C9: Ks\n", "C0: Zz\n", "F: 14 0 0 0\n"})
        EXPECT_FALSE(solver::ParsePosition(bad)) << bad;
}

TEST(Solver, StopsAtItsNodeBudgetUndecided) {
    solver::Solver solver;
    solver::Limits limits;
    limits.maxNodes = 5;
    int undecided = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
        undecided += solver.Solve(solver::RandomDeal(seed), limits).verdict == Verdict::Undecided;
    EXPECT_GT(undecided, 10);
}

TEST(Solver, WinningLinesOfRandomDealsPlayBackToAWin) {
    solver::Solver solver;
    int winnable = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Position deal = solver::RandomDeal(seed);
        solver::Limits limits;
        limits.maxNodes = 200'000;
        const solver::Result r = solver.Solve(deal, limits);
        if (r.verdict == Verdict::Winnable) {
            ++winnable;
            ExpectWinningLine(deal, r);
        }
    }
    EXPECT_GT(winnable, 10);
}

TEST(Solver, APositionWhoseDrawsLeadToOneMetBeforeCountsAsMet) {
    // Nine cards, nothing drawn: the draws go to index 3, 6, 0 (all three shown each time). A state the
    // draws reach from one met counts as met; one they do not reach (taking a card left index 5) does
    // not, and after it the states it leads to count as met too.
    const Position start =
        Parse("F: 13 4 4 13\nS: 5h 6h 7h 8h 9h Th Jh Qh Kh i=0 n=0\nC0: 5d 6d 7d 8d 9d Td Jd Qd | Kd\n");
    const auto at = [&](int index, int shown) {
        Position p = start;
        p.stock.index = static_cast<std::uint8_t>(index);
        p.stock.shown = static_cast<std::uint8_t>(shown);
        return p;
    };
    solver::VisitedSet met;
    const auto meet = [&met](const Position& p) {
        return met.Insert(p.LayoutKey(), p.stock.DrawState(), p.stock.count);
    };
    EXPECT_TRUE(meet(at(0, 0)));
    EXPECT_FALSE(meet(at(3, 3)));
    EXPECT_FALSE(meet(at(0, 3)));
    EXPECT_TRUE(meet(at(5, 2)));
    EXPECT_FALSE(meet(at(8, 3)));
    EXPECT_FALSE(meet(at(5, 2)));
    Position other = at(3, 3);
    std::swap(other.columns[0], other.columns[1]);
    other.RehashAll();
    EXPECT_FALSE(meet(other)) << "the order of the columns does not matter";
}

TEST(Solver, CutsAgreeWithThePlainSearchWhereverBothDecide) {
    // The cuts (the relaxed game, the draw states) may only make the search faster, never change an
    // answer: on small deals both searches decide, they must agree, and every line must win.
    solver::Solver withCuts;
    solver::Solver plain(solver::Pruning{false, false}, solver::Restarts{.on = false});
    solver::Limits limits;
    limits.maxNodes = 100'000;
    limits.maxSeconds = 1e9;
    int both = 0, lost = 0, winnable = 0;
    for (std::uint64_t seed = 1; seed <= 36; ++seed) {
        const Position deal = SmallDeal(seed, seed % 2 == 0 ? 4 : 3);
        const solver::Result a = withCuts.Solve(deal, limits);
        const solver::Result b = plain.Solve(deal, limits);
        if (a.verdict == Verdict::Winnable)
            ExpectWinningLine(deal, a);
        if (a.verdict == Verdict::Undecided || b.verdict == Verdict::Undecided)
            continue;
        ++both;
        EXPECT_EQ(a.verdict, b.verdict) << "seed " << seed << "\n" << solver::ToText(deal);
        lost += a.verdict == Verdict::Lost;
        winnable += a.verdict == Verdict::Winnable;
    }
    EXPECT_GE(both, 24);
    EXPECT_GE(lost, 4);
    EXPECT_GE(winnable, 4);
}

TEST(Solver, ShortSearchesInOtherOrdersGiveTheSameAnswers) {
    // However the budget is shared with the short searches (they may start before the main search has met
    // a single position, leave it many positions they claimed and then be paused, or run out of moves
    // first), the answers are those of the main search alone, every line wins, and the node budget holds.
    struct Schedule {
        const char* name;
        solver::Restarts restarts;
    };
    const Schedule schedules[] = {
        {"the game's", {}},
        {"short searches first", {.mainFirst = 1, .probeUnit = 1, .mainShare = 1}},
        {"long short searches", {.mainFirst = 1, .probeUnit = 50'000, .mainShare = 1}},
        {"mostly the main one", {.mainFirst = 16, .probeUnit = 4, .mainShare = 8}},
        {"short searches dropped", {.mainFirst = 1, .probeUnit = 1, .mainShare = 1, .shareTable = false}},
    };
    solver::Solver alone(solver::Pruning{}, solver::Restarts{.on = false});
    solver::Limits limits;
    limits.maxNodes = 100'000;
    limits.maxSeconds = 1e9;
    for (const Schedule& schedule : schedules) {
        solver::Solver shared(solver::Pruning{}, schedule.restarts);
        int lost = 0, winnable = 0;
        for (std::uint64_t seed = 1; seed <= 24; ++seed) {
            const Position deal = SmallDeal(seed, 3 + static_cast<int>(seed % 2));
            const solver::Result a = alone.Solve(deal, limits);
            const solver::Result b = shared.Solve(deal, limits);
            EXPECT_LE(b.nodes, limits.maxNodes);
            if (b.verdict == Verdict::Winnable)
                ExpectWinningLine(deal, b);
            if (a.verdict == Verdict::Undecided || b.verdict == Verdict::Undecided)
                continue;
            EXPECT_EQ(a.verdict, b.verdict) << schedule.name << ", seed " << seed;
            lost += b.verdict == Verdict::Lost;
            winnable += b.verdict == Verdict::Winnable;
        }
        EXPECT_GE(lost, 4) << schedule.name;
        EXPECT_GE(winnable, 4) << schedule.name;
    }
}

}  // namespace
