#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "support/alloc/AllocationCounter.h"

using namespace engine;

TEST(Event, InvokeWithoutSubscribersIsNoError) {
    Event<int> e;
    e.Invoke(3);
    EXPECT_TRUE(e.Empty());
}

TEST(Event, ChangesDuringAnInvokeTakeEffectAfterIt) {
    Event<> e;
    std::vector<int> calls;
    SubscriptionId second = 0;
    e.Subscribe([&] {
        calls.push_back(1);
        e.Unsubscribe(second);                     // still called in this invoke
        e.Subscribe([&] { calls.push_back(3); });  // first called in the next one
    });
    second = e.Subscribe([&] { calls.push_back(2); });
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    e.Invoke();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

TEST(Event, ScopedSubscriptionEndsWithItsOwnerAndSurvivesTheEvent) {
    Event<int> e;
    int sum = 0;
    {
        ScopedSubscription s = e.SubscribeScoped([&](int v) { sum += v; });
        e.Invoke(2);
    }
    e.Invoke(5);
    EXPECT_EQ(sum, 2);

    auto owned = std::make_unique<Event<>>();
    ScopedSubscription outlives = owned->SubscribeScoped([] {});
    owned.reset();
    EXPECT_FALSE(outlives.Active());
    outlives.Reset();  // no crash when the event is gone
}

TEST(Event, AHandlerMayDestroyTheEventItRunsOn) {
    auto e = std::make_unique<Event<>>();
    int calls = 0;
    e->Subscribe([&] {
        ++calls;
        e.reset();
    });
    e->Subscribe([&] { ++calls; });
    e->Invoke();
    EXPECT_EQ(calls, 2);
}

TEST(Event, InvokeCopiesNoHandlerAndKeepsARunningHandlerWhole) {
    Event<int> e;
    // Captures more than a std::function keeps inline, so a copy would allocate.
    const std::array<std::int64_t, 6> big{1, 2, 3, 4, 5, 6};
    std::int64_t sum = 0;
    e.Subscribe([&sum, big](int v) { sum += big[5] * v; });
    e.Invoke(1);
    testsupport::AllocationCounter allocations;
    for (int i = 0; i < 100; ++i)
        e.Invoke(1);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_EQ(sum, 6 * 101);

    // A handler that subscribes many others (the list reallocates under it) and unsubscribes itself
    // still reads its own captures afterwards.
    Event<> grow;
    std::vector<std::int64_t> seen;
    SubscriptionId self = 0;
    self = grow.Subscribe([&, big] {
        for (int i = 0; i < 64; ++i)
            grow.Subscribe([] {});
        grow.Unsubscribe(self);
        seen.assign(big.begin(), big.end());
    });
    grow.Invoke();
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(grow.SubscriberCount(), 64u);
}
