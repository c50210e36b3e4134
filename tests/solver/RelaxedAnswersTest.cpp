// The table of the relaxed game's answers gives the answers the relaxed game itself gives, as it fills,
// grows, replaces answers in a slot and is given back.
#include <gtest/gtest.h>

#include <vector>

#include "solver/MoveGenerator.h"
#include "solver/RandomDeal.h"
#include "solver/Reach.h"
#include "solver/RelaxedAnswers.h"

namespace {

using solver::Position;

// The positions along lines played by a counter's picks from the search's moves, each met again a little
// later so that some lookups find their answer stored.
std::vector<Position> PlayedPositions() {
    std::vector<Position> out;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        Position p = solver::RandomDeal(seed);
        std::vector<solver::Candidate> candidates;
        for (int step = 0; step < 60; ++step) {
            candidates.clear();
            solver::GenerateMoves(p, 0, candidates);
            if (candidates.empty())
                break;
            solver::Make(p, candidates[(seed * 5 + step * 11) % candidates.size()], nullptr);
            out.push_back(p);
            if (out.size() > 3)
                out.push_back(out[out.size() - 4]);
        }
    }
    return out;
}

TEST(RelaxedAnswers, GivesTheRelaxedGamesAnswersAsItGrowsAndIsGivenBack) {
    const std::vector<Position> positions = PlayedPositions();
    // Two slots growing to 64: answers replace each other in their slots and move when the table grows.
    solver::RelaxedAnswers answers(2, 64);
    int lost = 0, kept = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Position& p = positions[i];
        const bool expected = solver::RelaxedLost(p);
        ASSERT_EQ(answers.Lost(p, p.Key()), expected) << "position " << i << "\n" << solver::ToText(p);
        ASSERT_EQ(answers.Lost(p, p.Key()), expected) << "asked again, position " << i;
        lost += expected;
        kept += !expected;
        if (i % 500 == 499)
            answers.Clear();
    }
    // Both answers came up, often enough to be stored, replaced and moved.
    EXPECT_GT(lost, 50);
    EXPECT_GT(kept, 50);
}

}  // namespace
