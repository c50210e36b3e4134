// The hashes a position keeps up as cards move are the ones worked out afresh from its cards.
#include <gtest/gtest.h>

#include <vector>

#include "solver/MoveGenerator.h"
#include "solver/RandomDeal.h"

namespace {

using solver::Position;

// Plays the moves the search would try, each time the one a simple counter picks, so that runs, waste
// cards, cards back from foundations and emptied columns all come up over the deals.
TEST(PositionHash, KeptUpHashesMatchFreshOnesAlongPlayedLines) {
    int moves = 0, emptied = 0, drawnFromWaste = 0, backFromHome = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Position p = solver::RandomDeal(seed);
        std::vector<solver::Candidate> candidates;
        for (int step = 0; step < 150; ++step) {
            candidates.clear();
            solver::GenerateMoves(p, 0, candidates);
            if (candidates.empty())
                break;
            const solver::Candidate c = candidates[(seed * 7 + step * 13) % candidates.size()];
            const int stockBefore = p.stock.count;
            solver::Make(p, c, nullptr);
            ++moves;
            backFromHome += c.from == solver::kHome;
            drawnFromWaste += p.stock.count < stockBefore;
            for (const solver::Column& col : p.columns)
                emptied += col.Empty();
            Position fresh = p;
            fresh.RehashAll();
            for (int k = 0; k < solver::kColumns; ++k)
                ASSERT_EQ(p.columns[k].hash, fresh.columns[k].hash)
                    << "seed " << seed << " step " << step << " column " << k << "\n"
                    << solver::ToText(p);
            ASSERT_EQ(p.stock.hash, fresh.stock.hash) << "seed " << seed << " step " << step;
            ASSERT_EQ(p.LayoutKey(), fresh.LayoutKey());
        }
    }
    // The lines did exercise what the hashes must follow.
    EXPECT_GT(moves, 2000);
    EXPECT_GT(emptied, 0);
    EXPECT_GT(drawnFromWaste, 50);
    EXPECT_GT(backFromHome, 0);
}

}  // namespace
