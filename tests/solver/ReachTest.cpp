// The relaxed game only ever over-estimates: the cards it says the stock can bring up include every
// one the real draws and takes bring up, no position it calls lost has a win, and the positions it calls
// lost are the dead ones.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "solver/Position.h"
#include "solver/RandomDeal.h"
#include "solver/Reach.h"
#include "solver/Rules.h"
#include "solver/Solver.h"
#include "solver/SolverTestSupport.h"

namespace {

using solver::Position;
using solver::StockPile;
using solver::Verdict;
using solver_test::kBuried;
using solver_test::kDeadDeal;
using solver_test::KnownCase;
using solver_test::Parse;

std::uint64_t StateKey(const StockPile& s) {
    std::uint64_t key = 0;
    for (int k = 0; k < s.count; ++k)
        key |= 1ull << s.cards[k];
    return key | std::uint64_t{s.index} << 32 | std::uint64_t{s.shown} << 40;
}

// Every card the real pile can show on top: draws at will, and takes of the `removable` cards (by card)
// whenever they are on top.
std::uint64_t ExactTops(const StockPile& start, std::uint64_t removable) {
    std::uint64_t tops = 0;
    std::unordered_set<std::uint64_t> seen{StateKey(start)};
    std::vector<StockPile> todo{start};
    const auto visit = [&](const StockPile& s) {
        if (seen.insert(StateKey(s)).second)
            todo.push_back(s);
    };
    while (!todo.empty()) {
        const StockPile s = todo.back();
        todo.pop_back();
        const auto top = s.Top();
        if (top)
            tops |= 1ull << *top;
        if (s.CanDraw()) {
            StockPile t = s;
            t.Draw();
            visit(t);
        }
        if (top && (removable & (1ull << *top))) {
            StockPile t = s;
            t.Take();
            visit(t);
        }
    }
    return tops;
}

TEST(StockReach, IncludesEveryCardTheRealPileBringsUp) {
    // Piles of 1 to 12 cards (card k first at place k), walked to many states by random draws and takes,
    // and many sets of cards that may be taken; a card missing from the estimate would let the relaxed
    // game call a live position lost.
    std::mt19937 random(7);
    int cases = 0;
    for (int n = 1; n <= 12; ++n) {
        for (int trial = 0; trial < 150; ++trial) {
            StockPile s;
            for (int k = 0; k < n; ++k)
                s.cards[k] = static_cast<solver::CardId>(k);
            s.count = static_cast<std::uint8_t>(n);
            s.Draw();
            for (int steps = static_cast<int>(random() % 8); steps > 0 && s.count > 0; --steps) {
                if (random() % 3 == 0 && s.Top())
                    s.Take();
                else if (s.CanDraw())
                    s.Draw();
            }
            if (s.count == 0)
                continue;
            const std::uint64_t removable = random() & ((1ull << n) - 1) & random();
            const std::uint64_t exact = ExactTops(s, removable);
            std::uint32_t removablePlaces = 0;
            for (int k = 0; k < s.count; ++k)
                removablePlaces |= ((removable >> s.cards[k]) & 1u) << k;
            const std::uint32_t estimate = solver::StockReach(s, removablePlaces);
            std::uint64_t estimated = 0;
            for (int k = 0; k < s.count; ++k)
                estimated |= ((estimate >> k) & 1ull) << s.cards[k];
            ASSERT_EQ(exact & ~estimated, 0u) << "pile of " << n << " at index " << int(s.index) << " shown "
                                              << int(s.shown) << ", removable " << removable;
            ++cases;
        }
    }
    EXPECT_GT(cases, 1500);
    // The estimate is not everything: with nothing taken, only the draws' own tops come up.
    StockPile fresh;
    for (int k = 0; k < 9; ++k)
        fresh.cards[k] = static_cast<solver::CardId>(k);
    fresh.count = 9;
    fresh.Draw();
    EXPECT_EQ(solver::StockReach(fresh, 0), (1u << 2) | (1u << 5) | (1u << 8));
}

class Relaxed : public testing::TestWithParam<KnownCase> {};

// Each answer of the relaxed game agrees with the full search (which decides these small positions).
TEST_P(Relaxed, AgreesWithTheSearch) {
    const Position p = Parse(GetParam().position);
    EXPECT_EQ(solver::RelaxedLost(p), GetParam().verdict == Verdict::Lost) << solver::ToText(p);
    solver::Solver plain(solver::Pruning{false, false});
    solver::Limits limits;
    limits.maxSeconds = 1e9;  // the node budget alone, so a slow machine answers the same
    const solver::Result r = plain.Solve(p, limits);
    EXPECT_EQ(r.verdict, GetParam().verdict) << solver::ToText(p);
}

// Two columns that hold each other's way out: the seven of hearts lies on the eight of clubs and the ace
// of hearts, so it can only leave onto the eight of spades; the seven of diamonds lies on the eight of
// spades and the ace of diamonds, so it can only leave onto the eight of clubs. Neither eight is ever
// uncovered. Neither column alone is dead: each seven has a way out somewhere else.
const char* const kCrossBlocked =
    "F: 7 0 0 7\nC0: Ah 8c 7h | Ks\nC1: Ad 8s 7d | Kc\nC2: Kh Qs Jh Ts 9h\nC3: Kd Qc Jd Tc 9d\n"
    "C4: Qh Js Th 9s 8h\nC5: Qd Jc Td 9c 8d\nC6: 2h 3h 4h 5h 6h 2d 3d 4d 5d | 6d\n";

// The same with the eight of clubs swapped for the two of hearts: the seven of hearts goes onto the eight
// once the eight is uncovered and laid on a red nine, and the seven of diamonds follows.
const char* const kCrossFreed =
    "F: 7 0 0 7\nC0: Ah 2h 7h | Ks\nC1: Ad 8s 7d | Kc\nC2: Kh Qs Jh Ts 9h\nC3: Kd Qc Jd Tc 9d\n"
    "C4: Qh Js Th 9s 8h\nC5: Qd Jc Td 9c 8d\nC6: 8c 3h 4h 5h 6h 2d 3d 4d 5d | 6d\n";

// The jack of hearts lies on its face-down twin, the jack of diamonds. It can only go onto the queen of
// spades (the queen of clubs is under the jack of diamonds), and stays there: the ten of hearts it needs
// to go home is buried too. Then the jack of diamonds finds no black queen free. The relaxed game alone
// lets both jacks use the queen of spades, one after the other.
const char* const kTwinTakesTheOnlyParent =
    "F: 11 9 9 11\nC0: Qc Td Th Jd | Jh\nC1: Kh Qs\nC2: Kc Qd\nC3: Ks Qh\nC4: Kd\n";

// The same with the queen of clubs on the king of diamonds: each jack gets a queen.
const char* const kTwinsGetAParentEach =
    "F: 11 9 9 11\nC0: Td Th Jd | Jh\nC1: Kh Qs\nC2: Kc Qd\nC3: Ks Qh\nC4: Kd Qc\n";

// Twins in two columns. The eight of hearts must move first: the queen of spades over the eight of diamonds
// can only go onto the king of hearts under it (the king of diamonds and the jack of spades are buried). It
// can only go onto the nine of spades (the nine of clubs is under the eight of diamonds), and stays there,
// since the seven of hearts is under the eight of diamonds too; the eight of diamonds then finds no nine.
const char* const kTwinsInTwoColumns =
    "F: 8 6 6 8\nC0: Kh | 8h\nC1: Kd 9c 7h 7d Js 8d | Qs\nC2: Kc Qh Jc Th 9s\n"
    "S: 9h Jh Ks 9d Td Qd Jd Tc Qc Ts i=0 n=0\n";

// The same with the nine of clubs alone in a column: each eight gets a nine.
const char* const kTwinsInTwoColumnsEachGetANine =
    "F: 8 6 6 8\nC0: Kh | 8h\nC1: Kd 7h 7d Js 8d | Qs\nC2: Kc Qh Jc Th 9s\nC3: 9c\n"
    "S: 9h Jh Ks 9d Td Qd Jd Tc Qc Ts i=0 n=0\n";

// Twins whose parents are twins too. The jack of hearts lies on its face-down twin and must move first,
// onto a black queen from the stock laid on the king of hearts; the king of diamonds is under the jack of
// diamonds, so there is no place for the other black queen, and the jack of diamonds finds no parent. The
// relaxed game, even with the jack of diamonds pinned, lets both queens use the king of hearts.
const char* const kChainedTwinsShareOneKing =
    "F: 11 9 9 11\nC0: Kd Td Th Jd | Jh\nC1: Kh\nC2: Kc Qd\nC3: Ks Qh\nS: Qs Qc i=0 n=0\n";

// The same with the queen of clubs alone in a column, where it needs no king: each jack gets a queen.
const char* const kChainedTwinsOneQueenInPlace =
    "F: 11 9 9 11\nC0: Kd Td Th Jd | Jh\nC1: Kh\nC2: Kc Qd\nC3: Ks Qh\nC4: Qc\nS: Qs i=0 n=0\n";

// Black queen twins that both need a red king from the stock, and kings go only into empty columns: with
// four of them, each queen gets a king.
const char* const kQueenTwinsEachGetAKing =
    "F: 10 12 12 10\nC0: Jc Js Qc | Qs\nC1: Ks\nC2: Kc\nS: Kh Kd i=0 n=0\n";

// The kings of diamonds and clubs lie above other cards in column 6, and kings go only into empty
// columns. Column 1 is empty now, and no other column can be empty while only one of them has moved (the
// kings of hearts and spades lie at the bottoms of theirs and cannot go home): the first to move fills it,
// and its suit cannot go home before the other has moved. The relaxed game alone lets both use column 1.
const char* const kKingsWaitForTheOnlyColumn =
    "F: 7 8 8 7\nC0: Kh Qs\nC1:\nC2: Ks\nC3: Tc Jd Qh | Js Th 9c\nC4: Jh | Ts 9h\nC5: 8c | Td 9s\n"
    "C6: Jc Qd 8s 9d Kc | Kd Qc\nS: i=0 n=0\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, Relaxed,
    testing::Values(
        KnownCase{"CrossBlockedColumns", kCrossBlocked, Verdict::Lost},
        KnownCase{"CrossBlockFreedByAnotherEight", kCrossFreed, Verdict::Winnable},
        KnownCase{"TwinTakesTheOnlyParent", kTwinTakesTheOnlyParent, Verdict::Lost},
        KnownCase{"TwinsGetAParentEach", kTwinsGetAParentEach, Verdict::Winnable},
        KnownCase{"TwinsInTwoColumns", kTwinsInTwoColumns, Verdict::Lost},
        KnownCase{"TwinsInTwoColumnsEachGetANine", kTwinsInTwoColumnsEachGetANine, Verdict::Winnable},
        KnownCase{"ChainedTwinsShareOneKing", kChainedTwinsShareOneKing, Verdict::Lost},
        KnownCase{"ChainedTwinsOneQueenInPlace", kChainedTwinsOneQueenInPlace, Verdict::Winnable},
        KnownCase{"QueenTwinsEachGetAKing", kQueenTwinsEachGetAKing, Verdict::Winnable},
        KnownCase{"KingsWaitForTheOnlyColumn", kKingsWaitForTheOnlyColumn, Verdict::Lost},
        // A face-down card under both black eights and the six of hearts.
        KnownCase{"BuriedUnderItsPlacesAndALowerCard", kBuried, Verdict::Lost},
        // The seven of hearts can go nowhere alone (the six of hearts and the eight of clubs are
        // under it), but the eight of spades under it carries it onto the nine of hearts.
        KnownCase{"ARunIsCarriedByItsBase",
                  "F: 7 5 13 7\nC0: 8c 6h | 8s 7h\nC1: Kh Qs Jh Ts 9h\nC2: Ks Qh Jc Th 9s 8h\nC3: Kc\n"
                  "S: Js 9c Tc Qc i=0 n=0\n",
                  Verdict::Winnable},
        // Nothing but black cards within reach and no ace among them; the draws show only every
        // third stock card.
        KnownCase{"NothingMovesAndTheStockShowsOnlyBlackCards", kDeadDeal, Verdict::Lost}),
    [](const testing::TestParamInfo<KnownCase>& info) { return info.param.name; });

TEST(Relaxed, NeverCallsAPositionOfAWinningLineLost) {
    // Every position a winning line passes through is winnable, so none of them may be called lost.
    solver::Solver search(solver::Pruning{false, false});
    int lines = 0, positions = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Position p = solver::RandomDeal(seed);
        solver::Limits limits;
        limits.maxNodes = 100'000;
        limits.maxSeconds = 1e9;
        const solver::Result r = search.Solve(p, limits);
        if (r.verdict != Verdict::Winnable)
            continue;
        ++lines;
        for (const solver::Move& m : r.line) {
            ASSERT_FALSE(solver::RelaxedLost(p)) << "seed " << seed << "\n" << solver::ToText(p);
            ASSERT_TRUE(solver::ApplyMove(p, m));
            ++positions;
        }
    }
    EXPECT_GT(lines, 20);
    EXPECT_GT(positions, 2000);
}

}  // namespace
