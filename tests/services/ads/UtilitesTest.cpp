/*
 * Checks a weighted random pick and a queue that starts over at its end. Both hand the element
 * back through an out parameter and return whether the draw succeeded, and on failure they still
 * overwrite that parameter.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/system/Random.h"
#include "services/ads/utilites/CycledQueue.h"
#include "services/ads/utilites/IRandomElement.h"
#include "services/ads/utilites/RandomList.h"

using Services::Ads::Utilites::CycledQueue;
using Services::Ads::Utilites::IRandomElement;
using Services::Ads::Utilites::RandomList;

namespace {

struct Weighted : IRandomElement {
    explicit Weighted(float w) : weight(w) {}
    float weight;
    float GetProbability() const override { return weight; }
};

std::map<const Weighted*, int> Draw(const RandomList<Weighted*>& list, int times) {
    std::map<const Weighted*, int> counts;
    for (int i = 0; i < times; ++i) {
        Weighted* item = nullptr;
        EXPECT_TRUE(list.GetRandom(item));
        ++counts[item];
    }
    return counts;
}

TEST(RandomList, DrawsInProportionToTheWeights) {
    // A fixed seed repeats the same draws on each run, so the tolerance below cannot fail by
    // chance. The weights 1 and 3 should give about 2000 and 6000 of the 8000 draws, a ratio of 3.
    engine::Random::Seed(7);
    Weighted light(1), heavy(3);
    const auto counts = Draw(RandomList<Weighted*>({&light, &heavy}), 8000);
    const double ratio = static_cast<double>(counts.at(&heavy)) / counts.at(&light);
    EXPECT_NEAR(ratio, 3.0, 0.25);
}

TEST(RandomList, NeverDrawsAWeightOfZeroWhileAnotherHasWeight) {
    engine::Random::Seed(8);
    // Zero weights stand on both sides of the real one, so both ends of the draw range are tried.
    Weighted none(0), some(0.5f), zeroToo(0);
    const auto counts = Draw(RandomList<Weighted*>({&none, &some, &zeroToo}), 2000);
    EXPECT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts.count(&some), 1u);
}

TEST(RandomList, AllZeroLogsAndHandsOutTheFirstElement) {
    engine::LogCapture log;
    Weighted a(0), b(0);
    RandomList<Weighted*> list({&a, &b});
    Weighted* item = nullptr;
    EXPECT_FALSE(list.GetRandom(item));
    EXPECT_EQ(item, &a);
    EXPECT_EQ(log.Count("RandomList send null"), 1);

    RandomList<Weighted*> empty;
    // Starts non-null to show that an empty list clears it.
    item = &a;
    EXPECT_FALSE(empty.GetRandom(item));
    EXPECT_EQ(item, nullptr);
}

TEST(CycledQueue, YieldsInOrderAndStartsAgain) {
    CycledQueue<int> q(std::vector<int>{10, 20, 30});
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) {
        int v = 0;
        ASSERT_TRUE(q.Next(v));
        got.push_back(v);
    }
    EXPECT_EQ(got, (std::vector<int>{10, 20, 30, 10, 20}));
    // The fifth draw gave 20, so `GetCurrent` names the element that `Next` would yield next, not
    // the last one handed out.
    EXPECT_EQ(q.GetCurrent(), 30);
}

TEST(CycledQueue, EmptyOrAbsentYieldsNothing) {
    for (auto source :
         {std::optional<std::vector<int>>{}, std::optional<std::vector<int>>{std::vector<int>{}}}) {
        CycledQueue<int> q(source);
        // Starts at 5 so that the reset to 0 can be seen.
        int v = 5;
        EXPECT_FALSE(q.Next(v));
        EXPECT_EQ(v, 0);
        EXPECT_EQ(q.GetCurrent(), 0);
    }
}

}  // namespace
