/*
 * Checks ListExtensions::Shuffle for short lists, fairness, lost elements and independence from
 * unrelated random draws. Tests that need a repeatable order call engine::Random::Seed first,
 * because the shuffle follows from that seed. Each test builds its own vectors, so the generator
 * state is all they share.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/system/Random.h"
#include "table/ListExtensions.h"

TEST(ShuffleTest, EmptyAndSingleListsStayUnchanged) {
    std::vector<int> empty;
    ListExtensions::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    ListExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(ShuffleTest, TwoElementsSwapAboutHalfTheTime) {
    int swapped = 0;
    const int runs = 4000;
    // One fixed seed per run makes the swap count the same on each execution, so the tolerance
    // below cannot fail by chance.
    for (int seed = 1; seed <= runs; ++seed) {
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        std::vector<int> pair{0, 1};
        ListExtensions::Shuffle(pair);
        swapped += pair[0] == 1 ? 1 : 0;
    }
    // Binomial(4000, 0.5): 5 standard deviations are about 160.
    EXPECT_NEAR(swapped, runs / 2, 160);
}

TEST(ShuffleTest, KeepsEveryElementAndMovesThem) {
    engine::Random::Seed(99);
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    std::vector<int> shuffled = deck;
    ListExtensions::Shuffle(shuffled);
    EXPECT_NE(shuffled, deck);
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, deck);
    // Every position is reachable: over many shuffles the last slot sees every value.
    std::vector<int> lastSeen(52, 0);
    for (int i = 0; i < 3000; ++i) {
        std::vector<int> d = deck;
        ListExtensions::Shuffle(d);
        ++lastSeen[static_cast<std::size_t>(d.back())];
    }
    // A value misses the last slot in all 3000 shuffles with probability (51/52)^3000, about
    // 5e-26, so a zero here means a biased shuffle.
    EXPECT_EQ(std::count(lastSeen.begin(), lastSeen.end(), 0), 0);
}

TEST(ShuffleTest, UsesTheShuffleGeneratorNotTheGlobalOne) {
    engine::Random::Seed(5);
    std::vector<int> a(20);
    std::iota(a.begin(), a.end(), 0);
    ListExtensions::Shuffle(a);

    engine::Random::Seed(5);
    for (int i = 0; i < 100; ++i)
        engine::Random::Range(0, 1000);  // draws elsewhere change nothing
    std::vector<int> b(20);
    std::iota(b.begin(), b.end(), 0);
    ListExtensions::Shuffle(b);
    EXPECT_EQ(a, b);
}
