// The hashes a position keeps up as cards move are the ones worked out afresh from its cards.
#include <gtest/gtest.h>

#include <vector>

#include "solver/RandomDeal.h"
#include "solver/SolverTestSupport.h"

namespace {

using solver::Position;

// Plays the moves the search would try, each time the one a simple counter picks, so that runs, waste
// cards, cards back from foundations and emptied columns all come up over the deals.
TEST(PositionHash, KeptUpHashesMatchFreshOnesAlongPlayedLines) {
    int moves = 0, emptied = 0, drawnFromWaste = 0, backFromHome = 0;
    std::uint64_t seed = 0;
    const auto check = [&](const solver::Candidate& c, const Position& p) {
        ++moves;
        backFromHome += c.from == solver::kHome;
        drawnFromWaste += c.from == solver::kWaste;
        for (const solver::Column& col : p.columns)
            emptied += col.Empty();
        Position fresh = p;
        fresh.RehashAll();
        for (int k = 0; k < solver::kColumns; ++k)
            ASSERT_EQ(p.columns[k].hash, fresh.columns[k].hash) << "seed " << seed << " column " << k << "\n"
                                                                << solver::ToText(p);
        ASSERT_EQ(p.stock.hash, fresh.stock.hash) << "seed " << seed;
        ASSERT_EQ(p.LayoutKey(), fresh.LayoutKey());
    };
    for (seed = 1; seed <= 40; ++seed) {
        const auto pick = [seed](int step) { return seed * 7 + static_cast<std::uint64_t>(step) * 13; };
        solver_test::PlaySearchMoves(solver::RandomDeal(seed), 150, pick, check);
    }
    // The lines did exercise what the hashes must follow.
    EXPECT_GT(moves, 2000);
    EXPECT_GT(emptied, 0);
    EXPECT_GT(drawnFromWaste, 50);
    EXPECT_GT(backFromHome, 0);
}

}  // namespace
