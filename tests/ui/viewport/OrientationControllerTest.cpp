/*
 * Checks how OrientationController turns window shape, the device's auto-rotation setting and the
 * safe area into viewport orientation and UI anchors. A test builds a scene, changes the window or
 * the setting, and steps frames; the controller picks the change up in a frame, and the viewport's
 * events land in the fixture's log. The setting is read through a static function that tests
 * replace, so it is shared by all controllers.
 */
#include <gtest/gtest.h>

#include "ViewportFixture.h"
#include "engine/core/SceneObject.h"

using namespace viewport_test;
using OrientationControllerTest = ViewportFixture;

TEST_F(OrientationControllerTest, WindowTurnedToLandscapeRecomputesTheViewport) {
    BuildAndStart({1080, 1920});
    // Starting the scene raises a change and, one frame later, a completion. These frames let both
    // pass before Listen, so the log holds only the turn.
    Step(2);
    Listen();
    Resize(1920, 1080);
    Step();
    EXPECT_EQ(orientation->currentScreenOrientation(),
              OrientationController::ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(viewport->CurrentOrientation(), Orientation::Landscape);
    ASSERT_EQ(events.changes.size(), 1u);
    EXPECT_EQ(events.changes[0].second, Orientation::Landscape);
    Step(3);
    EXPECT_EQ(events.completions.size(), 1u);
    EXPECT_EQ(events.changes.size(), 1u);  // no second turn without a new shape
}

TEST_F(OrientationControllerTest, SceneStartedInLandscapeTakesItBeforeTheFirstCompute) {
    Build({1920, 1080});
    // Listening starts before the first frame, because the single change expected here is raised
    // during the start. Two changes would mean that the viewport was first computed as portrait
    // and then turned.
    Listen();
    Step();
    ASSERT_EQ(events.changes.size(), 1u);
    EXPECT_EQ(events.changes[0].second, Orientation::Landscape);
    // The main UI layer's size in UI units (1080 wide after the scaler) is the landscape one.
    const engine::Vec2 size = canvas->size();
    EXPECT_FLOAT_EQ(size.x, 1080);
    EXPECT_EQ(viewport->landscapeSize, size);
    // The portrait size is not measured but is the landscape size with its sides swapped.
    EXPECT_EQ(viewport->portraitSize, (engine::Vec2{size.y, size.x}));
}

TEST_F(OrientationControllerTest, AutoRotationOffIgnoresTheDeviceUntilSwitchedOnAndFocusReturns) {
    int setting = 0;
    // The reader has to be in place before the scene starts, since autoRotationOn is already
    // expected to be false after the first frame. It captures setting by reference, so the later
    // assignment changes what the next read returns.
    OrientationController::readAccelerometerRotation = [&]() -> std::optional<int> { return setting; };
    BuildAndStart({1080, 1920});
    ASSERT_FALSE(orientation->autoRotationOn);
    EXPECT_EQ(orientation->autoRotationPermissions(),
              (OrientationController::AutoRotationPermissions{false, false, false, false}));
    Listen();
    Resize(1920, 1080);
    Step(5);
    EXPECT_TRUE(events.changes.empty());
    EXPECT_EQ(viewport->CurrentOrientation(), Orientation::Portrait);

    setting = 1;  // the user switches it on in the system settings...
    Step(2);
    EXPECT_TRUE(events.changes.empty());  // ...which is read only when the game has the focus again
    scene->Focus(false);
    // Regaining the focus reads the setting at once, so autoRotationOn is true before any frame
    // runs. The turn itself waits for the next frame, though the window has been landscape for a
    // while.
    scene->Focus(true);
    EXPECT_TRUE(orientation->autoRotationOn);
    Step();
    ASSERT_EQ(events.changes.size(), 1u);
    EXPECT_EQ(viewport->CurrentOrientation(), Orientation::Landscape);
}

TEST(OrientationSettingTest, OnlyAReadableSettingOtherThanOneTurnsAutoRotationOff) {
    struct Case {
        bool hasReader;
        std::optional<int> value;
        bool expected;
    } cases[] = {
        {false, {}, true}, {true, std::nullopt, true}, {true, 1, true}, {true, 0, false}, {true, 2, false}};
    for (const Case& c : cases) {
        OrientationController::readAccelerometerRotation = nullptr;
        if (c.hasReader)
            OrientationController::readAccelerometerRotation = [v = c.value] { return v; };
        EXPECT_EQ(OrientationController::DeviceAutoRotationIsOn(), c.expected)
            << c.hasReader << " " << c.value.value_or(-1);
    }
    // The reader is static and outlives this test. Left in place, the last one would go on
    // returning 2 and keep auto-rotation off for tests that set no reader of their own.
    OrientationController::readAccelerometerRotation = nullptr;
}

namespace {

struct SafeAreaCase {
    const char* name;
    int width, height;
    std::optional<engine::Rect> safeArea;  // window pixels, origin top left
    bool applied;
    engine::Vec2 anchorMin, anchorMax;
    float offsetMaxY;  // minus the top inset
};

}  // namespace

TEST_F(OrientationControllerTest, SafeAreaFitsTheUiParents) {
    // The safe area becomes anchors as fractions of the window, with y counted from the bottom. In
    // the portrait notch case it ends at 80 + 1800 = 1880, which leaves 40 px below, so y runs
    // from 40 / 1920 to (1920 - 80) / 1920. With a move amount of 30 the top offset is -30 in
    // portrait and +15, half the amount upwards, in landscape.
    const SafeAreaCase cases[] = {
        {"whole screen", 1080, 1920, std::nullopt, false, {}, {}, 0},
        {"whole screen given", 1080, 1920, engine::Rect{0, 0, 1080, 1920}, false, {}, {}, 0},
        // A notch of 80 px at the top and a 40 px bar at the bottom.
        {"notch portrait",
         1080,
         1920,
         engine::Rect{0, 80, 1080, 1800},
         true,
         {0, 40.0f / 1920},
         {1, 1840.0f / 1920},
         -30},
        // Turned: the notch on the left (100 px), rounded corners 20 px on the right, a bar at the bottom.
        {"notch landscape",
         1920,
         1080,
         engine::Rect{100, 0, 1800, 1040},
         true,
         {100.0f / 1920, 40.0f / 1080},
         {1900.0f / 1920, 1},
         15},
    };
    for (const SafeAreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build({c.width, c.height, engine::DeviceInfo::kDefaultDpi, {}, c.safeArea});
        auto& panelObject = scene->CreateObject("Panel", &canvas->object());
        auto& panel = panelObject.AddComponent<engine::UiRect>();
        // These anchors and offsets match no fitted result, so a skipped fit can be told from an
        // applied one. A fit replaces both anchors but only the y of offsetMax; the other three
        // offset values must survive.
        panel.SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
        panel.SetOffsets({1, 2}, {3, 4});
        orientation->uiParents = {&panel};
        orientation->safeAreaMoveAmount = 30;
        Step(2);
        if (!c.applied) {
            EXPECT_EQ(panel.anchorMin(), (engine::Vec2{0.2f, 0.2f}));
            EXPECT_EQ(panel.anchorMax(), (engine::Vec2{0.8f, 0.8f}));
            EXPECT_EQ(panel.offsetMax(), (engine::Vec2{3, 4}));
            continue;
        }
        EXPECT_NEAR(panel.anchorMin().x, c.anchorMin.x, 1e-6f);
        EXPECT_NEAR(panel.anchorMin().y, c.anchorMin.y, 1e-6f);
        EXPECT_NEAR(panel.anchorMax().x, c.anchorMax.x, 1e-6f);
        EXPECT_NEAR(panel.anchorMax().y, c.anchorMax.y, 1e-6f);
        EXPECT_EQ(panel.offsetMax(), (engine::Vec2{3, c.offsetMaxY}));
        EXPECT_EQ(panel.offsetMin(), (engine::Vec2{1, 2}));
    }
}

TEST_F(OrientationControllerTest, SafeAreaIsFittedAgainAfterATurn) {
    Build({1080, 1920, engine::DeviceInfo::kDefaultDpi, {}, engine::Rect{0, 80, 1080, 1840}});
    auto& panel = scene->CreateObject("Panel", &canvas->object()).AddComponent<engine::UiRect>();
    orientation->uiParents = {&panel};
    orientation->safeAreaMoveAmount = 30;
    Step();
    EXPECT_EQ(panel.offsetMax().y, -30);

    // Turned, the notch is on the left and the top inset is the landscape one.
    Resize(1920, 1080);
    // Window and safe area are both changed before the next frame, so the fit never sees the new
    // size with the old notch. The area spans 80 to 80 + 1840 = 1920, which puts the right anchor
    // at the window's edge.
    device->SetSafeArea(engine::Rect{80, 0, 1840, 1080});
    Step();
    EXPECT_EQ(panel.offsetMax().y, 15);
    EXPECT_NEAR(panel.anchorMin().x, 80.0f / 1920, 1e-6f);
    EXPECT_NEAR(panel.anchorMax().x, 1920.0f / 1920, 1e-6f);
}
