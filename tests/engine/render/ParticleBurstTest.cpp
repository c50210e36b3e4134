/*
 * Follows particle bursts from emission in a cone through gravity, fading and death to drawing and
 * replay. Each test starts the scene and then calls Play(). Time moves either through Simulate()
 * on the burst alone or through scene.Frame(), after which the draw list can be checked as well.
 * AddBurst fixes the seed, so the random spread is the same on each run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SortingLayers.h"

namespace engine::test {
namespace {

class Particles : public RenderScene {
  protected:
    ParticleBurst& AddBurst(Vec3 at) {
        auto& object = scene.CreateObject("Burst");
        object.transform().SetPosition(at);
        auto& burst = object.AddComponent<ParticleBurst>();
        burst.count = 40;
        burst.direction = {0, 1};
        burst.coneDegrees = 60;
        burst.minSpeed = 2;
        burst.maxSpeed = 4;
        burst.lifetime = 1;
        burst.fadeStart = 0.5f;
        burst.SetSeed(7);
        return burst;
    }
};

TEST_F(Particles, PlayEmitsInsideTheConeAndGravityBendsThePaths) {
    auto& burst = AddBurst({1, 2, -3});
    scene.Start();
    burst.Play();
    ASSERT_EQ(burst.aliveCount(), 40);
    for (const auto& p : burst.particles()) {
        EXPECT_FLOAT_EQ(p.position.x, 1);
        EXPECT_FLOAT_EQ(p.position.y, 2);
        const float speed = p.velocity.Length();
        EXPECT_GE(speed, 2 - 1e-4f);
        EXPECT_LE(speed, 4 + 1e-4f);
        // The arguments are x, y and not y, x, so the angle is measured from straight up, the
        // burst's direction. The cone's 60 degrees are its full width, which leaves 30 to either
        // side.
        const float offAxis = std::fabs(std::atan2(p.velocity.x, p.velocity.y)) / kDegToRad;
        EXPECT_LE(offAxis, 30 + 1e-3f);
    }
    const float vy0 = burst.particles()[0].velocity.y;
    burst.Simulate(0.1f);
    // Gravity of 9.81 over 0.1 s takes 0.981 off the upward speed.
    EXPECT_NEAR(burst.particles()[0].velocity.y, vy0 - 0.981f, 1e-4f);
    EXPECT_GT(burst.particles()[0].position.y, 2);
}

TEST_F(Particles, FadeOutThenDieAtTheEndOfTheirLifetime) {
    auto& burst = AddBurst({});
    EXPECT_FLOAT_EQ(burst.AlphaAt(0), 1);
    EXPECT_FLOAT_EQ(burst.AlphaAt(0.5f), 1);
    // The fade runs from 0.5 to 1, so 0.75 is halfway: (1 - 0.75) / (1 - 0.5) = 0.5.
    EXPECT_FLOAT_EQ(burst.AlphaAt(0.75f), 0.5f);
    EXPECT_FLOAT_EQ(burst.AlphaAt(1), 0);
    scene.Start();
    burst.Play();
    // 59 frames make about 0.983 s, just short of the lifetime. Two more go past 1 s, so rounding
    // in the summed steps cannot keep the burst alive.
    for (int i = 0; i < 59; ++i)
        scene.Frame(1.0f / 60.0f);
    EXPECT_TRUE(burst.isPlaying());
    scene.Frame(1.0f / 60.0f);
    scene.Frame(1.0f / 60.0f);
    EXPECT_FALSE(burst.isPlaying());
    EXPECT_EQ(burst.aliveCount(), 0);
    EXPECT_EQ(IndexOf(&burst), -1);
}

TEST_F(Particles, DrawnAtTheirSortingLayerAndFadingColour) {
    const int cards = SortingLayers::Register("Cards");
    const int overlay = SortingLayers::Register("CardOverlay");
    // Order 100 and the nearer z would both draw the card after the particles, so only the layer
    // can put it first.
    auto& card = AddSprite("Card", {0, 0, -10}, cards, 100);
    auto& burst = AddBurst({0, 0, 0});
    burst.sortingLayer = overlay;
    burst.sortingOrder = -5;
    burst.color = Color(1, 0.5f, 0);
    burst.particleSize = {0.5f, 0.5f};
    scene.Start();
    burst.Play();
    for (int i = 0; i < 45; ++i)  // 0.75 s: half faded
        scene.Frame(1.0f / 60.0f);
    const auto& items = render->lastDrawList().items();
    ASSERT_EQ(items.size(), 41u);
    EXPECT_EQ(items[0].source, &card);
    for (std::size_t i = 1; i < items.size(); ++i) {
        EXPECT_EQ(items[i].source, &burst);
        EXPECT_EQ(items[i].sortingLayer, overlay);
        EXPECT_NEAR(items[i].color.a, 0.5f, 0.02f);
        EXPECT_FLOAT_EQ(items[i].color.g, 0.5f);
        // Half a unit is 50 pixels wide with the fixture's camera.
        EXPECT_NEAR(items[i].corners[1].x - items[i].corners[0].x, 50, 1e-3f);
    }
}

TEST_F(Particles, ReplayingReusesThePool) {
    auto& burst = AddBurst({});
    scene.Start();
    burst.Play();
    const auto* pool = burst.particles().data();
    scene.Frame(0.5f);
    burst.count = 20;
    burst.Play();
    // The same address shows that no new storage was taken: 20 particles fit where 40 were.
    EXPECT_EQ(burst.particles().data(), pool);
    EXPECT_EQ(burst.aliveCount(), 20);
    burst.Stop();
    EXPECT_FALSE(burst.isPlaying());
}

}  // namespace
}  // namespace engine::test
