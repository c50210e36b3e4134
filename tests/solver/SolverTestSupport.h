// What the solver's tests share: positions from their text form, a winning line played back by the rules,
// a position with its known answer, positions known to be dead, small deals a plain search decides, and
// lines of the search's moves played from a position.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "solver/MoveGenerator.h"
#include "solver/Position.h"
#include "solver/Rules.h"
#include "solver/Solver.h"

namespace solver_test {

using solver::Position;
using solver::Verdict;

inline Position Parse(const std::string& text) {
    std::string why;
    const auto p = solver::ParsePosition(text, &why);
    EXPECT_TRUE(p) << why;
    return p.value_or(Position{});
}

// Plays the line by the rules; every step must be taken and the last must win.
inline void ExpectWinningLine(const Position& start, const solver::Result& r) {
    ASSERT_EQ(r.verdict, Verdict::Winnable);
    Position p = start;
    for (std::size_t i = 0; i < r.line.size(); ++i)
        ASSERT_TRUE(solver::ApplyMove(p, r.line[i]))
            << "step " << i << ": " << solver::MoveText(r.line[i]) << " refused on\n"
            << solver::ToText(p);
    EXPECT_TRUE(p.Won()) << solver::ToText(p);
}

struct KnownCase {
    std::string name;
    std::string position;
    Verdict verdict;
};

inline void PrintTo(const KnownCase& c, std::ostream* out) {
    *out << c.name;
}

// Black cards only within reach (seven column tops and the eight cards the draws bring up), none an ace:
// nothing can move, so the deal is lost from the start.
inline const char* const kDeadDeal =
    "C0: Ks\nC1: Ah | Qs\nC2: Ad Ac | Js\nC3: Ts 2h 3h | Kc\nC4: 4h 5h 6h 7h | Qc\n"
    "C5: 8h 9h Th Jh Qh | Jc\nC6: Kh 2d 3d 4d 5d 6d | Tc\n"
    "S: 7d 8d 9s 9d Td 8s Jd Qd 7s Kd As 6s 2c 3c 5s 4c 5c 4s 6c 7c 3s 8c 9c 2s i=3 n=3\nF: 0 0 0 0\n";

// The seven of hearts, face down, lies on both black eights and on the six of hearts.
inline const char* const kBuried =
    "F: 7 5 13 7\nC0: 8s 8c 6h 7h | Ks\n"
    "S: 9s Ts Js Qs 8h 9h Th Jh Qh Kh 9c Tc Jc Qc Kc i=0 n=3\n";

// A deal with the lowest `homeRanks` cards of every suit already home: the rest shuffled by the seed and
// laid out as the table deals, so the full search without cuts can decide it.
inline Position SmallDeal(std::uint64_t seed, int homeRanks) {
    std::vector<solver::CardId> cards;
    for (int s = 0; s < solver::kSuits; ++s) {
        for (int r = homeRanks; r < solver::kRanks; ++r)
            cards.push_back(solver::MakeCard(s, r));
    }
    std::mt19937_64 random(seed);
    std::shuffle(cards.begin(), cards.end(), random);
    Position p;
    p.home.fill(static_cast<std::uint8_t>(homeRanks));
    std::size_t next = 0;
    for (int c = 0; c < solver::kColumns; ++c) {
        solver::Column& col = p.columns[c];
        for (int i = 0; i <= c; ++i)
            col.cards[col.count++] = cards[next++];
        col.down = static_cast<std::uint8_t>(c);
    }
    while (next < cards.size())
        p.stock.cards[p.stock.count++] = cards[next++];
    p.stock.Draw();
    p.RehashAll();
    return p;
}

// Plays up to `steps` of the moves the search would try from `p`, at step k the one at `pick(k) % count`
// of the moves, calling `visit(move, position after it)` after each.
template <class Pick, class Visit>
void PlaySearchMoves(Position p, int steps, Pick pick, Visit visit) {
    std::vector<solver::Candidate> candidates;
    for (int step = 0; step < steps; ++step) {
        candidates.clear();
        solver::GenerateMoves(p, 0, candidates);
        if (candidates.empty())
            return;
        const solver::Candidate c = candidates[pick(step) % candidates.size()];
        solver::Make(p, c, nullptr);
        visit(c, p);
    }
}

}  // namespace solver_test
