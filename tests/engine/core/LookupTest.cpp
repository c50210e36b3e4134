#include <gtest/gtest.h>

#include "engine/core/Scene.h"

using namespace engine;

namespace {

struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
// Not a component itself: found through a cross cast.
struct Labelled {
    virtual ~Labelled() = default;
};
struct Tag : Component, Labelled {};

struct Clock : SceneSystem {};
struct Mixer : SceneSystem {};

// Answers are kept between calls; a component attached later must still be found, and the first of a
// base type stays the first.
TEST(Lookup, ComponentsAskedForBeforeTheyAreAttachedAreFoundAfterwards) {
    Scene scene;
    SceneObject& o = scene.CreateObject("o");
    EXPECT_EQ(o.GetComponent<Shape>(), nullptr);
    EXPECT_EQ(o.GetComponent<Labelled>(), nullptr);

    auto& square = o.AddComponent<Square>();
    EXPECT_EQ(o.GetComponent<Shape>(), &square);
    EXPECT_EQ(o.GetComponent<Square>(), &square);
    EXPECT_EQ(o.GetComponent<Round>(), nullptr);

    auto& round = o.AddComponent<Round>();
    auto& tag = o.AddComponent<Tag>();
    EXPECT_EQ(o.GetComponent<Shape>(), &square) << "the first attached stays the answer";
    EXPECT_EQ(o.GetComponent<Round>(), &round);
    EXPECT_EQ(o.GetComponent<Labelled>(), static_cast<Labelled*>(&tag));
    EXPECT_EQ(o.GetComponent<Round>(), &round) << "asked twice, same answer";
    EXPECT_EQ(scene.CreateObject("other").GetComponent<Round>(), nullptr) << "answers are per object";
}

TEST(Lookup, SystemsAskedForBeforeTheyAreAddedAreFoundAfterwards) {
    Scene scene;
    EXPECT_EQ(scene.GetSystem<Clock>(), nullptr);
    auto& clock = scene.AddService<Clock>();
    EXPECT_EQ(scene.GetSystem<Clock>(), &clock);
    EXPECT_EQ(scene.GetSystem<Mixer>(), nullptr);
    auto& mixer = scene.AddSystem<Mixer>(FramePhase::Render);
    EXPECT_EQ(scene.GetSystem<Mixer>(), &mixer);
    EXPECT_EQ(scene.GetSystem<Clock>(), &clock);
}

// The answers are kept per scene, though the table they are kept in is numbered alike for all scenes.
TEST(Lookup, EachSceneFindsItsOwnSystems) {
    Scene first;
    Scene second;
    auto& clock = first.AddService<Clock>();
    EXPECT_EQ(second.GetSystem<Clock>(), nullptr);
    EXPECT_EQ(first.GetSystem<Clock>(), &clock);
    auto& otherClock = second.AddService<Clock>();
    EXPECT_EQ(second.GetSystem<Clock>(), &otherClock);
    EXPECT_EQ(first.GetSystem<Clock>(), &clock);
    EXPECT_EQ(first.GetSystem<Mixer>(), nullptr);
    EXPECT_EQ(Scene().GetSystem<Clock>(), nullptr) << "a new scene knows nothing of the others";
}

}  // namespace
