/*
 * Checks the area ViewportHandler computes for the camera, the nine anchors around it, and the
 * timing of its two orientation events. A recompute reads the aspect ratio from ScreenHelper, sets
 * width, height, anchors and, unless locked, the camera's size, then raises the change event; the
 * completion follows one frame later. Recomputes come from the start of the scene, from a new
 * window shape, or from direct calls to UnitsSize and ComputeNewResolution. Since the start raises
 * events too, tests that look at later ones step past it before they listen.
 */
#include <gtest/gtest.h>

#include "ViewportFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {

constexpr float kEps = 1e-5f;

void ExpectNear(engine::Vec3 actual, engine::Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

}  // namespace

using namespace viewport_test;
using ViewportHandlerTest = ViewportFixture;

TEST_F(ViewportHandlerTest, VisibleAreaWithTheDefaultsFollowsTheOrientation) {
    struct Case {
        int width, height;
        Orientation orientation;
        // orthographicSize is half the visible height. In portrait the height is fixed at 1 and
        // the width is 1080 / 1920 = 0.5625; in landscape the width is fixed at 1, the height is
        // 0.5625 and its half 0.28125.
        float halfHeight, height_, width_;
    } cases[] = {
        {1080, 1920, Orientation::Portrait, 0.5f, 1.0f, 0.5625f},
        {1920, 1080, Orientation::Landscape, 0.28125f, 0.5625f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        BuildAndStart({c.width, c.height});
        EXPECT_EQ(viewport->CurrentOrientation(), c.orientation);
        EXPECT_NEAR(camera->orthographicSize, c.halfHeight, kEps);
        EXPECT_NEAR(viewport->Height(), c.height_, kEps);
        EXPECT_NEAR(viewport->Width(), c.width_, kEps);
        // The area the viewport computed is the one the camera really shows.
        const engine::Rect visible = camera->VisibleWorldRect();
        EXPECT_NEAR(visible.w, c.width_, kEps);
        EXPECT_NEAR(visible.h, c.height_, kEps);
    }
}

// Past the widest shape the view keeps what that shape shows across the short side and grows along
// the long one; up to it nothing changes. The UI scales as the part of the window of that shape would.
TEST_F(ViewportHandlerTest, PastTheWidestShapeTheViewGrowsAlongTheLongSideOnly) {
    // At 300x4000 the short side keeps the 0.45 units that the 20:9 shape shows, and the long side
    // grows to 0.45 * 4000 / 300 = 6. The UI scales as for a window of 300 x 666.7, the 20:9 part
    // of it.
    struct Case {
        int width, height;
        float viewWidth, viewHeight;  // with the defaults (units 1, both divisors 2)
        engine::Vec2 scaledAs;        // the window size the UI scales for
    } cases[] = {
        {1080, 1920, 0.5625f, 1, {1080, 1920}},  // inside the range: as without a limit
        {1080, 2400, 0.45f, 1, {1080, 2400}},    // at the limit
        {300, 4000, 0.45f, 6, {300, 300 * 20 / 9.0f}}, {1920, 1080, 1, 0.5625f, {1920, 1080}},
        {2400, 1080, 1, 0.45f, {2400, 1080}},          {4000, 300, 6, 0.45f, {300 * 20 / 9.0f, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Build({c.width, c.height});
        // Both limits are set before the scene starts, so the first compute already uses them. The
        // viewport and the UI system each have their own, and they must match for the view and the
        // UI to treat a long window alike.
        viewport->widestAspect = 20.0f / 9;
        ui->widestLayoutAspect = 20.0f / 9;
        scene->Start();
        Step();
        EXPECT_NEAR(viewport->Width(), c.viewWidth, 1e-4f);
        EXPECT_NEAR(viewport->Height(), c.viewHeight, 1e-4f);
        EXPECT_NEAR(camera->orthographicSize, c.viewHeight / 2, 1e-4f);
        EXPECT_NEAR(
            scaler->scaleFactor(),
            engine::UiScaler::ScaleFor(c.scaledAs, scaler->referenceResolution, scaler->matchWidthOrHeight),
            1e-5f);
    }
}

TEST_F(ViewportHandlerTest, NineAnchorsSurroundTheCameraAtDepthZero) {
    Build();
    camera->transform().SetPosition({1, 2, -10});
    Step();
    // With the default portrait area of 0.5625 by 1 around the camera at (1, 2), the half sizes
    // are 0.28125 and 0.5, so y runs from 1.5 to 2.5. The camera's z of -10 must not carry over to
    // the anchors.
    const float l = 1 - 0.28125f, r = 1 + 0.28125f, b = 1.5f, t = 2.5f;
    ExpectNear(viewport->BottomLeft(), {l, b, 0}, "BottomLeft");
    ExpectNear(viewport->BottomCenter(), {1, b, 0}, "BottomCenter");
    ExpectNear(viewport->BottomRight(), {r, b, 0}, "BottomRight");
    ExpectNear(viewport->MiddleLeft(), {l, 2, 0}, "MiddleLeft");
    ExpectNear(viewport->MiddleCenter(), {1, 2, 0}, "MiddleCenter");
    ExpectNear(viewport->MiddleRight(), {r, 2, 0}, "MiddleRight");
    ExpectNear(viewport->TopLeft(), {l, t, 0}, "TopLeft");
    ExpectNear(viewport->TopCenter(), {1, t, 0}, "TopCenter");
    ExpectNear(viewport->TopRight(), {r, t, 0}, "TopRight");
}

TEST_F(ViewportHandlerTest, LockedViewportLeavesTheCameraSizeButStillComputesTheArea) {
    Build();
    viewport->locked = true;
    // A size of 3 would mean a visible height of 6, so the expected Height of 1 shows that it
    // comes from the computation and not from the camera.
    camera->orthographicSize = 3;
    Step();
    EXPECT_EQ(camera->orthographicSize, 3);
    EXPECT_NEAR(viewport->Height(), 1.0f, kEps);
}

TEST_F(ViewportHandlerTest, StartRaisesBothEventsOnceEvenWithoutATurn) {
    Build();
    Listen();
    Step();
    ASSERT_EQ(events.changes.size(), 1u);
    EXPECT_EQ(events.changes[0].second, Orientation::Portrait);
    // Only the first frame has run. The completion belongs to the next one, even though the
    // orientation is the same as before.
    EXPECT_TRUE(events.completions.empty());
    Step(3);
    ASSERT_EQ(events.completions.size(), 1u);
    EXPECT_EQ(events.completions[0].first, events.changes[0].first + 1);
    EXPECT_EQ(events.changes.size(), 1u);
}

TEST_F(ViewportHandlerTest, TwoRecomputesInOneFrameGiveOneCompletionAFrameAfterTheSecond) {
    Build();
    // Created after the orientation controller, so it acts after the rotation in the same frame.
    auto& hook = scene->CreateObject("Hook").AddComponent<UpdateHook>();
    // These frames use up the start's own change and completion, so the log begins with the turn.
    Step(3);
    Listen();
    std::int64_t rotatedIn = 0;
    hook.onUpdate = [&] {
        // The hook acts in the frame where the first change is logged. UnitsSize raises a change
        // itself and the log stays filled, so without the rotatedIn check the hook would recompute
        // in every later frame.
        if (!events.changes.empty() && rotatedIn == 0) {
            rotatedIn = frame();
            viewport->UnitsSize(2);
        }
    };
    Resize(1920, 1080);
    Step(5);

    ASSERT_EQ(events.changes.size(), 2u);
    EXPECT_EQ(events.changes[0].first, rotatedIn);
    EXPECT_EQ(events.changes[1].first, rotatedIn);
    // The second recompute replaces the pending completion of the first instead of adding one, so
    // listeners hear a single completion once the frame's last size is in place.
    ASSERT_EQ(events.completions.size(), 1u);
    EXPECT_EQ(events.completions[0].first, rotatedIn + 1);
    EXPECT_EQ(events.completions[0].second, Orientation::Landscape);
    // The second recompute used the new size: width fixed in landscape at 2 * 2 / 2.
    EXPECT_NEAR(viewport->Width(), 2.0f, kEps);
}

TEST_F(ViewportHandlerTest, ZeroAspectRatioIsAnErrorThatChangesNothing) {
    BuildAndStart();
    Step(2);
    Listen();
    // The values are kept so they can be compared exactly below: a failed recompute must leave
    // them untouched, not merely close.
    const float width = viewport->Width(), height = viewport->Height(), size = camera->orthographicSize;
    const engine::Vec3 topLeft = viewport->TopLeft();
    // The window is portrait, so this is the ratio the recompute reads. It is overwritten directly
    // because a real window size would not give 0.
    ScreenHelper::portraitAR = 0;
    // The camera is moved so that anchors computed again would differ. If the error were raised
    // only after the anchors were set, the TopLeft check would fail.
    camera->transform().SetPosition({5, 5, -10});

    engine::LogCapture log;
    viewport->UnitsSize(4);
    Step(3);

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].text, "aspect ratio = 0");
    EXPECT_EQ(viewport->Width(), width);
    EXPECT_EQ(viewport->Height(), height);
    EXPECT_EQ(camera->orthographicSize, size);
    EXPECT_EQ(viewport->TopLeft(), topLeft);
    EXPECT_TRUE(events.changes.empty());
    EXPECT_TRUE(events.completions.empty());
}

TEST_F(ViewportHandlerTest, ScreenToWorldMatchesTheAnchorsAfterResizes) {
    BuildAndStart({1080, 1920});
    camera->transform().SetPosition({0.5f, -1, -10});
    // Moving the camera does not move the anchors by itself; they are taken from its position when
    // the viewport computes. Without this call they would still surround the old position.
    viewport->ComputeNewResolution();
    // A turn to landscape, then a reshape that keeps the orientation.
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{2400, 1080}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        Resize(w, h);
        Step(2);
        // Screen pixels start at the top left, so (0, 0) must meet TopLeft and (w, h) BottomRight.
        // In the 2400x1080 step the orientation stays landscape, so this also shows that a new
        // shape alone makes the viewport compute again.
        const engine::Vec3 tl = camera->ScreenToWorld({0, 0, 0});
        const engine::Vec3 br = camera->ScreenToWorld({static_cast<float>(w), static_cast<float>(h), 0});
        ExpectNear(tl, viewport->TopLeft(), "top left");
        ExpectNear(br, viewport->BottomRight(), "bottom right");
        ExpectNear(camera->ScreenToWorld({w / 2.0f, h / 2.0f, 0}), viewport->MiddleCenter(), "centre");
    }
    EXPECT_EQ(viewport->CurrentOrientation(), Orientation::Portrait);
}

TEST_F(ViewportHandlerTest, CanvasSizeFollowsTheOrientation) {
    BuildAndStart({1080, 1920});
    EXPECT_EQ(viewport->CanvasSize(), (engine::Vec2{1080, 1920}));
    // The landscape size is known before any turn: it is the starting canvas size with its sides
    // swapped. After the turn CanvasSize picks this stored value.
    EXPECT_EQ(viewport->landscapeSize, (engine::Vec2{1920, 1080}));
    Resize(1920, 1080);
    Step();
    EXPECT_EQ(viewport->CurrentOrientation(), Orientation::Landscape);
    EXPECT_EQ(viewport->CanvasSize(), (engine::Vec2{1920, 1080}));
}
