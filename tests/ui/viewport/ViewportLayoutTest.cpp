/*
 * Checks the parts that adapt the UI to the viewport: the canvas scaler's settings per
 * orientation, the background's size, and the helpers that move and inset a UiRect. The first two
 * are components that react to a resize in the next frame, so their tests resize, step once and
 * read the result. The helpers are plain functions, and only the animated one needs frames to take
 * effect.
 */
#include <gtest/gtest.h>

#include "ViewportFixture.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiLayer.h"
#include "ui/viewport/BackgroundController.h"
#include "ui/viewport/CanvasOrientationScaler.h"
#include "ui/viewport/UIRectExtensions.h"

using namespace viewport_test;
using ViewportLayoutTest = ViewportFixture;

TEST_F(ViewportLayoutTest, CanvasScalerPerOrientationOnPhonesAndTablets) {
    struct Case {
        const char* name;
        engine::DeviceKind kind;
        // Used only by tablets in landscape; {0, 0} counts as not set, and the scaler then keeps
        // the default reference resolution.
        engine::Vec2 tabletLandscapeResolution;
        float portraitMatch, landscapeMatch;
        engine::Vec2 landscapeReference;
    } cases[] = {
        {"phone keeps the reference", engine::DeviceKind::Phone, {1920, 1200}, 0.5f, 0.8f, {1080, 1920}},
        {"tablet takes its own", engine::DeviceKind::Tablet, {1920, 1200}, 0.25f, 0.25f, {1920, 1200}},
        {"tablet without one", engine::DeviceKind::Tablet, {0, 0}, 0.25f, 0.25f, {1080, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({1080, 1920, engine::DeviceInfo::kDefaultDpi, c.kind});
        auto& canvasScaler = canvas->object().AddComponent<CanvasOrientationScaler>();
        // The fields are set before the first frame starts the component. On a phone this value
        // becomes the landscape match, while a tablet keeps 0.25 in both orientations.
        canvasScaler._landscapeScale = 0.8f;
        canvasScaler.tabletLandscapeResolution = c.tabletLandscapeResolution;
        Step();
        EXPECT_EQ(canvasScaler.defaultResolution, (engine::Vec2{1080, 1920}));
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.portraitMatch);

        Resize(1920, 1080);
        Step();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.landscapeMatch);
        EXPECT_EQ(scaler->referenceResolution, c.landscapeReference);

        Resize(1080, 1920);
        Step();
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.portraitMatch);
        // The turn back must restore the default taken at the start, otherwise a tablet would keep
        // {1920, 1200} in portrait.
        EXPECT_EQ(scaler->referenceResolution, (engine::Vec2{1080, 1920}));
    }
}

TEST_F(ViewportLayoutTest, BackgroundFillsTheHeightInPortraitAndTheWidthInLandscape) {
    Build({1080, 1920});
    scaler->referenceResolution = {1080, 1920};
    auto& bgObject = scene->CreateObject("Background", &canvas->object());
    auto& bgRect = bgObject.AddComponent<engine::UiRect>();
    auto& background = bgObject.AddComponent<BackgroundController>();
    background.aspectRatio = 1.5f;  // a 3:2 picture
    Step();

    // Portrait: as high as the canvas, 1.5 times as wide, centred.
    engine::Rect r = bgRect.ScreenRect();
    // Height leads in portrait: 1920 * 1.5 = 2880 wide, so the picture overhangs the 1080 px
    // window by 900 on each side. In landscape width leads: 1920 / 1.5 = 1280, and 2400 / 1.5 =
    // 1600 after the reshape.
    EXPECT_NEAR(r.h, 1920, 0.01f);
    EXPECT_NEAR(r.w, 2880, 0.01f);
    EXPECT_NEAR(r.x + r.w / 2, 540, 0.01f);

    // Landscape: as wide as the canvas, the height follows.
    Resize(1920, 1080);
    Step();
    r = bgRect.ScreenRect();
    EXPECT_NEAR(r.w, 1920, 0.01f);
    EXPECT_NEAR(r.h, 1280, 0.01f);
    EXPECT_NEAR(r.y + r.h / 2, 540, 0.01f);

    // A wider window keeps the picture covering the width.
    Resize(2400, 1080);
    Step();
    r = bgRect.ScreenRect();
    EXPECT_NEAR(r.w, 2400, 0.01f);
    EXPECT_NEAR(r.h, 1600, 0.01f);
}

TEST_F(ViewportLayoutTest, MoveRectAnimatesBothAnchorsAndHandsBackTheSecond) {
    BuildAndStart();
    auto& rect = scene->CreateObject("Panel", &canvas->object()).AddComponent<engine::UiRect>();
    rect.SetAnchors({0, 0}, {1, 1});
    // MoveRect starts two tweens, one for each anchor, and returns only the one that moves the
    // maximum.
    engine::Tween last =
        UIRectExtensions::MoveRect(rect, {0.2f, 0.4f}, {0.6f, 0.8f}, 0.5f, engine::Ease::Linear);
    EXPECT_EQ(last.ease(), engine::Ease::Linear);
    EXPECT_FLOAT_EQ(last.duration(), 0.5f);
    Step(15);  // 0.25 s
    // Half of the 0.5 s has passed with a linear ease, so min.x is halfway from 0 to 0.2 and max.y
    // halfway from 1 to 0.8. A frame moves them by about 0.007, so the tolerance allows for a
    // frame or two of difference in when the tweens start.
    EXPECT_NEAR(rect.anchorMin().x, 0.1f, 0.02f);
    EXPECT_NEAR(rect.anchorMax().y, 0.9f, 0.02f);
    last.Kill();
    // The 30 frames last 0.5 s, more than the 0.25 s the minimum still needs, so it must have
    // reached its exact target.
    Step(30);
    // Killing the returned handle stopped the maximum only.
    EXPECT_NEAR(rect.anchorMax().y, 0.9f, 0.02f);
    EXPECT_EQ(rect.anchorMin(), (engine::Vec2{0.2f, 0.4f}));
}

TEST(UIRectExtensionsTest, InsetsAreMeasuredInwardsFromTheAnchors) {
    engine::Scene scene;
    auto& rect = scene.CreateObject("Rect").AddComponent<engine::UiRect>();
    UIRectExtensions::SetTop(rect, 10);
    UIRectExtensions::SetBottom(rect, 20);
    UIRectExtensions::SetLeft(rect, 30);
    UIRectExtensions::SetRight(rect, 40);
    // Left and bottom go into offsetMin as they are. Right and top go into offsetMax negated,
    // because inwards from the upper right corner is the negative direction. Each setter changes
    // one coordinate and leaves the values set before it.
    EXPECT_EQ(rect.offsetMin(), (engine::Vec2{30, 20}));
    EXPECT_EQ(rect.offsetMax(), (engine::Vec2{-40, -10}));
}
