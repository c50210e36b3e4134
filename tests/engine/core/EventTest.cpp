#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Event.h"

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
