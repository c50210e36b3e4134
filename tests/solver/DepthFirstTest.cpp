// A depth-first search paused and resumed searches exactly what it would have searched in one run.
#include <gtest/gtest.h>

#include "solver/DepthFirst.h"
#include "solver/RandomDeal.h"
#include "solver/SolverTestSupport.h"

namespace {

using solver::DepthFirst;

TEST(DepthFirst, PausedAtEveryPositionItSearchesAsInOneRun) {
    const auto never = [] { return false; };
    int won = 0, exhausted = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        const solver::Position deal =
            seed % 3 == 0 ? solver::RandomDeal(seed) : solver_test::SmallDeal(seed, 3 + int(seed % 2));
        // Each search has its own table of met positions, since positions entered by one would
        // otherwise count as already met for the other.
        solver::VisitedSet metOnce, metInSteps;
        DepthFirst once(deal, solver::Pruning{}, metOnce, 0);
        DepthFirst steps(deal, solver::Pruning{}, metInSteps, 0);
        once.Run(20'000, never);
        const bool answered = once.state() != DepthFirst::State::Searching;
        // If the single run reached an answer, the stepped one goes on until it ends by itself, so
        // a differing node count shows up below. If the budget of 20,000 ran out first, it stops
        // at the same node count, with both still Searching.
        while (steps.state() == DepthFirst::State::Searching && (answered || steps.nodes() < once.nodes()))
            steps.Run(1, never);
        EXPECT_EQ(steps.state(), once.state()) << "seed " << seed;
        EXPECT_EQ(steps.nodes(), once.nodes()) << "seed " << seed;
        EXPECT_EQ(steps.line(), once.line()) << "seed " << seed;
        won += once.state() == DepthFirst::State::Won;
        exhausted += once.state() == DepthFirst::State::Exhausted;
    }
    // Comparing only unfinished searches would prove little, so enough deals must end each way.
    EXPECT_GE(won, 3);
    EXPECT_GE(exhausted, 2);
}

}  // namespace
