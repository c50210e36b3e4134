/*
 * Tests the ready-made tweens: shakes, cubic paths, world and local moves, colours, fades and UI
 * anchors. Each test starts a tween on an object or one of its components, steps the fixture's
 * scene and reads the value back from the target. Midway values are checked with a tolerance, end
 * values mostly for exact equality. Shakes draw random directions, so their tests seed the tween
 * system or hand it a generator first. Killing by object must also find the tweens that run on its
 * components.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

using namespace engine;
using namespace engine::testing;

namespace {

using ShortcutsTest = TweenFixture;

TEST_F(ShortcutsTest, ShakeMovesWithinItsStrengthAtFullStrengthAndReturnsToItsStart) {
    SceneObject& o = Object({5, 5, 0});
    tweens.SetSeed(7);
    const Vec3 strength{0.5f, 0.25f, 0};
    Tween shake = Tweens::ShakePosition(o, 1.0f, strength, 10, 90).SetEase(Ease::Linear);
    o.transform().SetLocalPosition({1, 2, 0});  // the shake is around where the object is when it starts
    float maxLateHalf = 0, maxX = 0;
    bool moved = false;
    // 59 frames stay inside the 1 s shake, so the offset is checked only while it runs; the two
    // frames after the loop carry it past the end.
    for (int f = 0; f < 59; ++f) {
        Frames(1);
        const Vec3 off = o.transform().localPosition() - Vec3{1, 2, 0};
        EXPECT_LE(std::fabs(off.x), strength.x + 1e-5f);
        EXPECT_LE(std::fabs(off.y), strength.y + 1e-5f);
        EXPECT_EQ(off.z, 0);
        moved = moved || off.SqrMagnitude() > 1e-4f;
        maxX = std::fmax(maxX, std::fabs(off.x));
        // Samples from frame 41 on, roughly the last third of the shake. A shake that faded out
        // would have much smaller offsets here than its overall maximum.
        if (f >= 40)
            maxLateHalf = std::fmax(maxLateHalf, std::fabs(off.x));
    }
    EXPECT_TRUE(moved);
    EXPECT_GT(maxLateHalf, 0.5f * maxX) << "no fade-out: late moves are as wide as early ones";
    Frames(2);
    EXPECT_FALSE(shake.IsActive());
    EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 2, 0}));
}

TEST_F(ShortcutsTest, ShakeDirectionsComeFromTheSeededGenerator) {
    // Each call reseeds and shakes a new object, so two calls differ only in the seed. 20 frames
    // are 0.33 s of a 0.5 s shake, so the previous object's shake is still running when the next
    // path is recorded.
    auto path = [&](std::uint32_t seed) {
        SceneObject& o = Object();
        tweens.SetSeed(seed);
        Tweens::ShakePosition(o, 0.5f, {1, 1, 1}, 12, 45);
        std::vector<Vec3> seen;
        for (int f = 0; f < 20; ++f) {
            Frames(1);
            seen.push_back(o.transform().localPosition());
        }
        return seen;
    };
    EXPECT_EQ(path(3), path(3));
    EXPECT_NE(path(3), path(4));
    std::mt19937 injected(3);
    tweens.UseRandom(&injected);
    SceneObject& o = Object();
    Tweens::ShakePosition(o, 0.5f, {1, 1, 1}, 12, 45);
    Frames(1);
    // An untouched generator with seed 3 would return the same first number as a fresh one, so a
    // difference proves that numbers were taken from it by the first frame.
    EXPECT_NE(injected(), std::mt19937(3)()) << "the shake drew from the injected generator";
}

TEST_F(ShortcutsTest, ACubicPathRunsFromTheStartThroughTheBezierMidpointToTheTarget) {
    SceneObject& o = Object({9, 9, 9});
    const Vec3 control{0, 4, 0}, target{6, 0, -2};
    Tween path = Tweens::PathCubic(o, control, target, 1.0f).SetEase(Ease::Linear);
    const Vec3 p0{2, 0, 0};
    o.transform().SetPosition(p0);  // the path starts from here, the position at its first update
    // B(t) = (1-t)^3 P0 + 3 (1-t)^2 t C + 3 (1-t) t^2 T + t^3 T.
    auto bezier = [&](float t) {
        const float u = 1 - t;
        return p0 * (u * u * u) + control * (3 * u * u * t) + target * (3 * u * t * t + t * t * t);
    };
    Frames(1);
    EXPECT_NEAR((o.transform().position() - bezier(kFrame)).Length(), 0, 1e-4f);
    Frames(29);
    // The midpoint: P0/8 + 3 C/8 + T/2.
    const Vec3 mid = p0 * 0.125f + control * 0.375f + target * 0.5f;
    EXPECT_NEAR((o.transform().position() - mid).Length(), 0, 1e-3f);
    Frames(31);
    EXPECT_FALSE(path.IsActive());
    EXPECT_EQ(o.transform().position(), target);
}

TEST_F(ShortcutsTest, MoveIsInWorldSpaceMoveLocalInTheParentsSpace) {
    SceneObject& parent = Object({10, 0, 0});
    SceneObject& child = scene.CreateObject("child", &parent);
    Tweens::Move(child, {12, 0, 0}, 0.1f);
    Frames(10);
    // World x = 12 is local x = 2 under a parent at 10; the local move to 1 below then gives world
    // x = 11.
    EXPECT_NEAR(child.transform().position().x, 12, kTol);
    Tweens::MoveLocal(child, {1, 0, 0}, 0.1f);
    Frames(10);
    EXPECT_NEAR(child.transform().position().x, 11, kTol);
}

TEST_F(ShortcutsTest, ColourFadeOpacityAndAnchorTweensReachTheirTargets) {
    SceneObject& o = Object();
    auto& sprite = o.AddComponent<SpriteRenderer>();
    auto& rect = o.AddComponent<UiRect>();
    auto& image = o.AddComponent<Image>();
    auto& group = o.AddComponent<GroupOpacity>();
    SceneObject& label = Object();
    auto& text = label.AddComponent<Text>();
    sprite.SetColor({1, 0, 0, 1});
    image.SetColor({0, 1, 0, 1});
    text.SetColor({0, 0, 1, 1});

    Tweens::SpriteFade(sprite, 0.25f, 0.5f).SetEase(Ease::Linear);
    Tweens::ImageColor(image, {0.5f, 0.5f, 0.5f, 0.5f}, 0.5f);
    Tweens::TextFade(text, 0, 0.5f);
    Tweens::GroupFade(group, 0, 0.5f).SetEase(Ease::Linear);
    Tweens::Anchors(rect, {0.25f, 0.25f}, {0.75f, 1}, 0.5f);
    Frames(15);
    // Halfway from 1 to 0.25 is 0.625. Only the sprite and group fades are linear by request, so
    // only they are checked midway.
    EXPECT_NEAR(sprite.color().a, 0.625f, kTol);
    EXPECT_EQ(sprite.color().r, 1) << "a fade leaves the colour channels";
    EXPECT_NEAR(group.alpha, 0.5f, kTol);
    // 31 frames in all pass the 0.5 s end, after which the targets must be met exactly.
    Frames(16);
    EXPECT_EQ(sprite.color(), (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(image.color(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(text.color(), (Color{0, 0, 1, 0}));
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(rect.anchorMin(), (Vec2{0.25f, 0.25f}));
    EXPECT_EQ(rect.anchorMax(), (Vec2{0.75f, 1}));

    // The two corners are tweened separately but at the same time, so each tween must leave the
    // other's corner alone.
    Tweens::AnchorMin(rect, {0, 0}, 0.1f);
    Tweens::AnchorMax(rect, {0.5f, 0.5f}, 0.1f);
    Tweens::SpriteColor(sprite, Color::White(), 0.1f);
    Tweens::ImageFade(image, 1, 0.1f);
    Tweens::TextColor(text, Color::Black(), 0.1f);
    Frames(7);
    EXPECT_EQ(rect.anchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(rect.anchorMax(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(sprite.color(), Color::White());
    // The fade starts from the colour the earlier tween left and raises only the alpha, from 0.5
    // to 1.
    EXPECT_EQ(image.color(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(text.color(), Color::Black());
}

TEST_F(ShortcutsTest, KillAllReachesTheTweensOfTheObjectsComponents) {
    SceneObject& o = Object();
    auto& sprite = o.AddComponent<SpriteRenderer>();
    auto& image = o.AddComponent<Image>();
    auto& rect = o.AddComponent<UiRect>();
    SceneObject& other = Object();
    auto& otherSprite = other.AddComponent<SpriteRenderer>();
    Tweens::SpriteFade(sprite, 0, 1);
    Tweens::ImageFade(image, 0, 1);
    Tweens::Anchors(rect, {0, 0}, {0.5f, 0.5f}, 1);
    Tweens::ShakePosition(o, 1, {1, 1, 0});
    Tween untouched = Tweens::SpriteFade(otherSprite, 0, 1);
    Frames(3);
    EXPECT_TRUE(Tweens::IsTweening(o));
    // The four are the sprite fade, the image fade, the anchors and the shake. The fade on the
    // other object's sprite is not counted.
    EXPECT_EQ(Tweens::KillAll(o), 4);
    EXPECT_FALSE(Tweens::IsTweening(o));
    // The alpha is stored after the kill, so any later change would come from a tween that is
    // still running.
    const float alpha = sprite.color().a;
    Frames(10);
    EXPECT_EQ(sprite.color().a, alpha);
    EXPECT_TRUE(untouched.IsActive());

    // A destroyed object takes the tweens of its components with it.
    Tween fade = Tweens::SpriteFade(otherSprite, 1, 1);
    scene.Destroy(other);
    Frames(2);
    // Both fades run on the same sprite and both must have ended.
    EXPECT_FALSE(fade.IsActive() || untouched.IsActive());
}

}  // namespace
