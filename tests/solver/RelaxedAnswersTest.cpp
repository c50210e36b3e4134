// The table of the relaxed game's answers never calls a position lost that the relaxed game keeps, gives
// its answer for every layout asked about the first time and the same answer when asked again, as it
// fills, grows, replaces answers in a slot and is given back.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "solver/RandomDeal.h"
#include "solver/Reach.h"
#include "solver/RelaxedAnswers.h"
#include "solver/SolverTestSupport.h"

namespace {

using solver::Position;

// The positions along lines played by a counter's picks from the search's moves.
std::vector<Position> PlayedPositions() {
    std::vector<Position> out;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const auto pick = [seed](int step) { return seed * 5 + static_cast<std::uint64_t>(step) * 11; };
        solver_test::PlaySearchMoves(
            solver::RandomDeal(seed), 60, pick,
            [&out](const solver::Candidate&, const Position& p) { out.push_back(p); });
    }
    return out;
}

TEST(RelaxedAnswers, NeverDropsAKeptPositionAndAnswersLikeTheRelaxedGame) {
    // 256 slots growing to 512: answers replace each other in their slots and move when the table grows.
    solver::RelaxedAnswers answers(2, 512);
    std::set<std::uint64_t> layoutsAsked;
    int lost = 0, kept = 0, keptByLayout = 0;
    const std::vector<Position> positions = PlayedPositions();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Position& p = positions[i];
        const std::uint64_t layout = p.LayoutKey();
        const bool expected = solver::RelaxedLost(p);
        // The same layout one draw on first, a state that the draws from `p` lead to.
        Position drawn = p;
        if (drawn.stock.CanDraw())
            drawn.stock.Draw();
        const bool drawnLost = answers.Lost(drawn, layout);
        if (drawnLost) {
            ASSERT_TRUE(solver::RelaxedLost(drawn)) << "drawn, position " << i << "\n" << solver::ToText(p);
        }
        if (!layoutsAsked.count(layout)) {
            ASSERT_EQ(drawnLost, solver::RelaxedLost(drawn)) << "position " << i << "\n" << solver::ToText(p);
        }
        layoutsAsked.insert(layout);
        const bool answer = answers.Lost(p, layout);
        if (answer) {
            ASSERT_TRUE(expected) << "position " << i << "\n" << solver::ToText(p);
        }
        ASSERT_EQ(answers.Lost(p, layout), answer) << "asked again, position " << i;
        lost += expected;
        kept += !expected;
        keptByLayout += !drawnLost && drawn.stock.DrawState() != p.stock.DrawState();
        if (i % 500 == 499)
            answers.Clear();
    }
    // Both answers came up, and kept layouts were asked about again in a state leading to a kept one.
    EXPECT_GT(lost, 50);
    EXPECT_GT(kept, 50);
    EXPECT_GT(keptByLayout, 50);
}

}  // namespace
