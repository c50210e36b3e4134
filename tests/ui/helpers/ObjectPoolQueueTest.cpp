/*
 * Checks the order in which a pool hands out its items, when it grows, and that fetching a
 * component twice does not add it twice. The pool builds its copies through a callback that the
 * test supplies, so counting the calls and the parent's children shows how many were really made.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "ui/helpers/EngineExtensions.h"
#include "ui/helpers/HeadlessUiScene.h"
#include "ui/helpers/ObjectPoolQueue.h"

namespace popuptest {
namespace {

// An empty component is enough, since the tests compare only identity and counts.
struct Coin : engine::Component {};

TEST(ObjectPoolQueueTest, HandsOutTheInitialCopiesOldestFirstAndGrowsByFiveAtTheSeventhSpawn) {
    HeadlessUiScene app;
    app.Start();
    engine::SceneObject& parent = app.scene().CreateObject("Coins");
    const engine::Vec3 home{1, 2, 3};
    int templateRuns = 0;
    ObjectPoolQueue<Coin> pool(
        app.scene(),
        [&](engine::SceneObject& copy) -> Coin& {
            ++templateRuns;
            return copy.AddComponent<Coin>();
        },
        6, home, {0, 0, 45}, &parent.transform(), "Coin");

    // The callback runs once per copy, and already during construction, before anything is
    // spawned.
    EXPECT_EQ(templateRuns, 6);
    EXPECT_EQ(parent.transform().children().size(), 6u);
    for (engine::Transform* child : parent.transform().children()) {
        EXPECT_FALSE(child->object().activeSelf());
        EXPECT_EQ(child->position(), home);
        EXPECT_EQ(child->localEulerAngles(), (engine::Vec3{0, 0, 45}));
    }

    std::vector<Coin*> spawned;
    for (int i = 0; i < 6; ++i)
        spawned.push_back(pool.Spawn());
    EXPECT_EQ(pool.made(), 6);  // no growth for the first six
    EXPECT_EQ(&spawned[0]->object(), &parent.transform().children()[0]->object());  // oldest first

    // The queue is empty here, so five more are made: 6 + 5 = 11 in total, and with one of them
    // handed out 4 stay queued.
    Coin* seventh = pool.Spawn();
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(pool.made(), 11);
    EXPECT_EQ(pool.queued(), 4u);
    EXPECT_EQ(parent.transform().children().size(), 11u);

    // A despawned item goes to the back of the queue.
    pool.Despawn(*spawned[2]);
    // The four copies left from the growth are ahead of the returned coin, so it comes out fifth,
    // and the total stays at 11 because the queue never ran dry before a spawn.
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(pool.Spawn(), spawned[2]);
    EXPECT_EQ(pool.Spawn(), spawned[2]);
    EXPECT_EQ(pool.made(), 11);
}

TEST(EngineExtensionsTest, GetOrAddComponentAddsOnlyWhenMissing) {
    HeadlessUiScene app;
    app.Start();
    engine::SceneObject& o = app.scene().CreateObject("Holder");
    Coin& added = EngineExtensions::GetOrAddComponent<Coin>(o);
    Coin& again = EngineExtensions::GetOrAddComponent<Coin>(o);
    // The same address and a component count of one together show that the second call found the
    // first one's component.
    EXPECT_EQ(&added, &again);
    EXPECT_EQ(o.components().size(), 1u);
}

}  // namespace
}  // namespace popuptest
