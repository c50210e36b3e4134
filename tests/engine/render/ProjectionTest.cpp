#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/render/OrthoProjection.h"
#include "support/CaseName.h"

namespace engine::test {
namespace {

struct TurnCase {
    float degrees;
    float halfWidthPx;  // expected half width on screen of a 2 x 1 unit sprite
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.degrees << " degrees";
}

class TurnedSprite : public RenderScene, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnedSprite, TurnAboutVerticalAxisNarrowsTheQuad) {
    const TurnCase c = GetParam();
    // 200 x 100 texture pixels at 100 per unit: 2 x 1 world units, 200 x 100 screen pixels.
    auto& card =
        AddSprite("Card", {1, 0.5f, -2}, 0, 0, MakeSprite(SolidTexture(200, 100, 255, 255, 255), 100));
    card.transform().SetLocalEulerAngles({0, c.degrees, 0});
    Frame();
    ASSERT_EQ(render->lastDrawList().size(), 1u);
    const DrawItem& item = render->lastDrawList()[0];
    // The object is at world (1, 0.5): screen (500, 250).
    const float cx = 500, cy = 250;
    const Vec2 expected[4] = {{cx - c.halfWidthPx, cy - 50},
                              {cx + c.halfWidthPx, cy - 50},
                              {cx + c.halfWidthPx, cy + 50},
                              {cx - c.halfWidthPx, cy + 50}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(item.corners[i].x, expected[i].x, 1e-3f) << "corner " << i << " at " << c.degrees;
        EXPECT_NEAR(item.corners[i].y, expected[i].y, 1e-3f) << "corner " << i << " at " << c.degrees;
    }
    // The sort depth is the object's z, whatever the turn.
    EXPECT_FLOAT_EQ(item.depth, -2);
    // Corners in world space carry the turn into z, and project onto the drawn corners.
    const auto world = card.WorldCorners();
    for (int i = 0; i < 4; ++i) {
        const Vec3 px = camera->WorldToScreen(world[i]);
        EXPECT_NEAR(px.x, item.corners[i].x, 1e-3f);
        EXPECT_NEAR(px.y, item.corners[i].y, 1e-3f);
    }
    EXPECT_NEAR(world[0].z - world[1].z, 2 * std::sin(c.degrees * kDegToRad), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnedSprite,
                         ::testing::Values(TurnCase{0, 100}, TurnCase{45, 100 * std::sqrt(0.5f)},
                                           TurnCase{90, 0}, TurnCase{135, -100 * std::sqrt(0.5f)}),
                         testsupport::PrintedCaseName());

TEST_F(RenderScene, ParentScaleRotationAndExplicitSizeShapeTheQuad) {
    auto& parent = scene.CreateObject("Parent");
    parent.transform().SetLocalScale({2, 2, 1});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    auto& child = AddSprite("Child", {});
    child.transform().SetParent(&parent.transform());
    child.SetSize({1, 0.5f});  // explicit size wins over the sprite's 1 x 1
    Frame();
    const DrawItem& item = render->lastDrawList()[0];
    // 2 x 1 units after scale, turned a quarter: 100 px wide, 200 px tall around the centre (400, 300).
    // The image's top left goes to the screen's lower left after a counter-clockwise quarter turn.
    EXPECT_NEAR(item.corners[0].x, 350, 1e-3f);
    EXPECT_NEAR(item.corners[0].y, 400, 1e-3f);
    EXPECT_NEAR(item.corners[2].x, 450, 1e-3f);
    EXPECT_NEAR(item.corners[2].y, 200, 1e-3f);
}

TEST_F(RenderScene, RegionAndPivotSetUvsAndPlacement) {
    auto texture = SolidTexture(200, 100, 255, 255, 255);
    // The right half of the texture, pivot at its lower-left corner.
    auto& s = AddSprite("Part", {0, 0, 0}, 0, 0, MakeSprite(texture, Rect{100, 0, 100, 100}, 100, {0, 0}));
    (void)s;
    Frame();
    const DrawItem& item = render->lastDrawList()[0];
    EXPECT_EQ(item.texture, texture.get());
    EXPECT_FLOAT_EQ(item.uvs[0].x, 0.5f);
    EXPECT_FLOAT_EQ(item.uvs[0].y, 0);
    EXPECT_FLOAT_EQ(item.uvs[2].x, 1);
    EXPECT_FLOAT_EQ(item.uvs[2].y, 1);
    // The pivot (lower left) is at the origin: screen (400, 300); the quad goes right and up.
    EXPECT_NEAR(item.corners[3].x, 400, 1e-3f);
    EXPECT_NEAR(item.corners[3].y, 300, 1e-3f);
    EXPECT_NEAR(item.corners[1].x, 500, 1e-3f);
    EXPECT_NEAR(item.corners[1].y, 200, 1e-3f);
}

struct ScreenCase {
    int w, h;
    float size;
    Vec2 cameraAt;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h << " size " << c.size;
}

class CameraRoundTrip : public RenderScene, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CameraRoundTrip, ScreenAndWorldConvertBothWays) {
    const ScreenCase c = GetParam();
    render->SetScreenSize(c.w, c.h);
    camera->orthographicSize = c.size;
    camera->transform().SetPosition({c.cameraAt.x, c.cameraAt.y, -10});
    const float aspect = static_cast<float>(c.w) / c.h;
    EXPECT_FLOAT_EQ(camera->aspect(), aspect);

    // The window's corners are the visible rect's corners; y flips.
    const Vec3 topLeft = camera->ScreenToWorld({0, 0, 0});
    EXPECT_NEAR(topLeft.x, c.cameraAt.x - c.size * aspect, 1e-4f);
    EXPECT_NEAR(topLeft.y, c.cameraAt.y + c.size, 1e-4f);
    const Vec3 bottomRight = camera->ScreenToWorld({static_cast<float>(c.w), static_cast<float>(c.h), 0});
    EXPECT_NEAR(bottomRight.x, c.cameraAt.x + c.size * aspect, 1e-4f);
    EXPECT_NEAR(bottomRight.y, c.cameraAt.y - c.size, 1e-4f);
    const Rect visible = camera->VisibleWorldRect();
    EXPECT_NEAR(visible.x, topLeft.x, 1e-4f);
    EXPECT_NEAR(visible.y, bottomRight.y, 1e-4f);
    EXPECT_NEAR(visible.h, 2 * c.size, 1e-4f);

    const Vec3 centre = camera->WorldToScreen({c.cameraAt.x, c.cameraAt.y, 3});
    EXPECT_NEAR(centre.x, c.w / 2.0f, 1e-3f);
    EXPECT_NEAR(centre.y, c.h / 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(centre.z, 3);

    for (Vec3 px : {Vec3{0, 0, 0}, Vec3{13.5f, 700, -2}, Vec3{static_cast<float>(c.w) - 1, 5, 1}}) {
        const Vec3 back = camera->WorldToScreen(camera->ScreenToWorld(px));
        EXPECT_NEAR(back.x, px.x, 1e-2f);
        EXPECT_NEAR(back.y, px.y, 1e-2f);
        EXPECT_FLOAT_EQ(back.z, px.z);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CameraRoundTrip,
                         ::testing::Values(ScreenCase{1080, 1920, 5, {0, 0}},
                                           ScreenCase{1920, 1080, 5, {0, 0}},
                                           ScreenCase{720, 1280, 7.5f, {2, -3}},
                                           ScreenCase{2400, 1080, 3.2f, {-1.5f, 4}}),
                         testsupport::PrintedCaseName());

TEST_F(RenderScene, MainCameraIsFirstEnabledOrTheChosenOne) {
    auto& second = scene.CreateObject("Second").AddComponent<Camera>();
    second.orthographicSize = 1;
    EXPECT_EQ(render->mainCamera(), nullptr);  // cameras count once the scene has enabled them
    scene.Start();
    EXPECT_EQ(render->mainCamera(), camera);
    render->SetMainCamera(&second);
    EXPECT_EQ(render->mainCamera(), &second);
    EXPECT_FLOAT_EQ(render->Projection().halfHeight, 1);
    second.SetEnabled(false);
    EXPECT_EQ(render->mainCamera(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(render->mainCamera(), nullptr);
}

}  // namespace
}  // namespace engine::test
