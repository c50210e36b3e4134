/*
 * Checks how PhysicsWorld moves a Body2D: gravity, impulses, the switches that hold a body still,
 * and motion under a scaled parent. The fixture adds the world system, puts one body at (1, 2, -3)
 * and starts the scene; the tests then change the body or the world and run frames of a chosen
 * length. Results are read from the body's velocity and the object's world position.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class Bodies : public ::testing::Test {
  protected:
    Bodies() {
        world = &scene.AddSystem<PhysicsWorld>(FramePhase::Physics);
        object = &scene.CreateObject("Coin");
        object->transform().SetLocalPosition({1, 2, -3});
        body = &object->AddComponent<Body2D>();
        scene.Start();
    }
    Vec3 position() const { return object->transform().position(); }

    // Owns what the pointers below refer to, so they are valid only as long as this scene is.
    Scene scene;
    PhysicsWorld* world = nullptr;
    SceneObject* object = nullptr;
    Body2D* body = nullptr;
};

TEST_F(Bodies, GravityIntegratesVelocityThenPosition) {
    const int n = 30;
    for (int i = 0; i < n; ++i)
        scene.Frame(kDt);
    // Velocity first, then position: y_n = y_0 + g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(body->velocity.y, -9.81f * kDt * n, 1e-4f);
    // With n = 30 the drop is about 1.267. Moving before updating the velocity would give n (n -
    // 1) / 2 and about 1.185, far outside the tolerance.
    EXPECT_NEAR(position().y, 2 - 9.81f * kDt * kDt * n * (n + 1) / 2, 1e-4f);
    EXPECT_FLOAT_EQ(position().x, 1);
    EXPECT_FLOAT_EQ(position().z, -3) << "z is left alone";
}

TEST_F(Bodies, GravityScaleAndWorldGravityApply) {
    body->gravityScale = 0.5f;
    world->gravity = {2, 0};
    scene.Frame(kDt);
    // Half of the world's gravity of 2 is 1, so one frame adds 1 * kDt. The y velocity stays 0
    // because the default downward gravity was replaced.
    EXPECT_NEAR(body->velocity.x, 1 * kDt, 1e-6f);
    EXPECT_NEAR(body->velocity.y, 0, 1e-6f);
}

TEST_F(Bodies, ImpulseDividesByMass) {
    world->gravity = {0, 0};
    body->mass = 2;
    body->AddForce({4, 6});
    // The velocity changes inside AddForce, before a frame runs: (4, 6) / 2 = (2, 3).
    EXPECT_FLOAT_EQ(body->velocity.x, 2);
    EXPECT_FLOAT_EQ(body->velocity.y, 3);
    body->AddForce({4, 6});  // impulses add up
    EXPECT_FLOAT_EQ(body->velocity.x, 4);
    scene.Frame(0.5f);
    EXPECT_NEAR(position().x, 1 + 4 * 0.5f, 1e-5f);
    EXPECT_NEAR(position().y, 2 + 6 * 0.5f, 1e-5f);

    body->mass = 0;  // a massless body takes the impulse as it is rather than dividing by zero
    body->velocity = {0, 0};
    body->AddForce({1, 1});
    EXPECT_FLOAT_EQ(body->velocity.x, 1);
}

TEST_F(Bodies, NotSimulatedKeepsStillAndKeepsVelocity) {
    body->simulated = false;
    body->velocity = {3, 0};
    scene.Frame(kDt);
    scene.Frame(kDt);
    EXPECT_EQ(position(), (Vec3{1, 2, -3}));
    // World gravity was on during both frames, so an unchanged velocity shows that it is not
    // applied either.
    EXPECT_EQ(body->velocity, (Vec2{3, 0}));
    body->simulated = true;
    world->gravity = {0, 0};
    scene.Frame(0.25f);
    // Only the kept velocity acts now: 1 + 3 * 0.25 = 1.75.
    EXPECT_NEAR(position().x, 1.75f, 1e-5f);
}

// The component and its object are switched off one at a time, since either alone must hold the
// body. It falls only once both are on again.
TEST_F(Bodies, DisabledOrInactiveBodiesDoNotMove) {
    body->SetEnabled(false);
    scene.Frame(kDt);
    EXPECT_EQ(position(), (Vec3{1, 2, -3}));
    body->SetEnabled(true);
    object->SetActive(false);
    scene.Frame(kDt);
    EXPECT_EQ(position(), (Vec3{1, 2, -3}));
    object->SetActive(true);
    scene.Frame(kDt);
    EXPECT_LT(position().y, 2);
}

TEST_F(Bodies, ChildBodyMovesInWorldSpace) {
    SceneObject& parent = scene.CreateObject("Parent");
    parent.transform().SetLocalScale({2, 2, 1});
    parent.transform().SetLocalPosition({10, 0, 0});
    SceneObject& child = scene.CreateObject("Child", &parent);
    auto& b = child.AddComponent<Body2D>();
    b.gravityScale = 0;
    b.velocity = {1, 0};
    world->gravity = {0, 0};
    scene.Frame(1.0f);
    // Velocity is in world units: 10 + 1 = 11. Applied to the local position, the parent's scale
    // of 2 would have made it 12.
    EXPECT_NEAR(child.transform().position().x, 11, 1e-5f);
}

}  // namespace
}  // namespace engine
