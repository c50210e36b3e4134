/*
 * Checks that posted work runs only in Drain, on the draining thread and in posting order, and
 * that work posted by running work is left for the next drain.
 */
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace engine {
namespace {

TEST(MainThreadQueueTest, WorkPostedFromOtherThreadsRunsOnTheDrainingThreadInOrder) {
    MainThreadQueue queue;
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> order;
    bool allOnMain = true;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            queue.Post([&, i] {
                order.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == main;
            });
        }
    });
    // Joined first, so all 100 posts are in before the drain and order is read without a race.
    worker.join();
    EXPECT_TRUE(order.empty());  // nothing runs before the drain
    queue.Drain();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[i], i);
    EXPECT_TRUE(allOnMain);
}

TEST(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    MainThreadQueue queue;
    int runs = 0;
    queue.Post([&] {
        ++runs;
        queue.Post([&] { runs += 10; });
    });
    queue.Drain();
    EXPECT_EQ(runs, 1);
    queue.Drain();
    EXPECT_EQ(runs, 11);
}

}  // namespace
}  // namespace engine
