/*
 * Tests how a popup's scaler and bottom box follow the viewport's orientation. SetUp builds a
 * popup with a box and two markers next to a real ViewportHandler, and the tests then compare the
 * box with the marker it should sit on. The scaler reacts as soon as the resolution is computed,
 * while the box moves one frame later, so the order of checks and steps matters. Device type and
 * aspect ratios are static values in ScreenHelper, shared by the whole process, so the fixture
 * saves and restores them.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "ui/helpers/HeadlessUiScene.h"
#include "ui/popups/base/PopupBottomPart.h"
#include "ui/popups/base/PopupScaler.h"
#include "ui/viewport/ScreenHelper.h"
#include "ui/viewport/ViewportHandler.h"

namespace popuptest {
namespace {

using Orientation = ViewportHandler::OrientationEnum;
using Device = ScreenHelper::DeviceType;

// Gives the pivot's screen position. Pivot y counts from the bottom and screen y from the top,
// hence 1 - y: with pivot (0.5, 0) in a rectangle at y 100 and 200 high, the result is y = 300,
// its lower edge.
engine::Vec2 PivotOnScreen(const engine::UiRect& rect) {
    const engine::Rect r = rect.ScreenRect();
    return {r.x + rect.pivot().x * r.w, r.y + (1 - rect.pivot().y) * r.h};
}

// One device and orientation with the expected outcome: the scale of the box and which of the two
// markers it must reach. The name becomes the end of the test's name.
struct LayoutCase {
    const char* name;
    Device device;
    Orientation orientation;
    float boxScale;
    bool atLandscapeMarker;
};

// A popup with a scaler and a bottom box between two markers, next to the real viewport (on a camera)
// and the screen facts.
class PopupLayoutTest : public ::testing::TestWithParam<LayoutCase> {
  protected:
    void SetUp() override {
        // Saved before a ScreenHelper is created, so that values it may write on start are not
        // mistaken for the originals.
        _savedDevice = ScreenHelper::deviceType;
        _savedPortraitAR = ScreenHelper::portraitAR;
        _savedLandscapeAR = ScreenHelper::landscapeAR;

        engine::Scene& s = app.scene();
        engine::SceneObject& cameraObject = s.CreateObject("TableCamera");
        cameraObject.AddComponent<engine::Camera>();
        viewport = &cameraObject.AddComponent<ViewportHandler>();
        s.CreateObject("ScreenHelper").AddComponent<ScreenHelper>();

        engine::SceneObject& root = s.CreateObject("SettingsPopup");
        root.AddComponent<engine::UiLayer>();
        root.AddComponent<engine::UiScaler>().matchWidthOrHeight = 0.5f;
        popup = &s.CreateObject("Popup", &root).AddComponent<engine::UiRect>();
        box = &s.CreateObject("Box", &popup->object()).AddComponent<engine::UiRect>();
        box->Place({0.5f, 0.5f}, {600, 200});
        portraitMarker = &s.CreateObject("PortraitMarker", &popup->object()).AddComponent<engine::UiRect>();
        portraitMarker->Place({0.5f, 0.1f}, {100, 100});
        landscapeMarker = &s.CreateObject("LandscapeMarker", &popup->object()).AddComponent<engine::UiRect>();
        // Differs from the portrait marker in both directions, so a box at the wrong marker fails
        // on x as well as on y.
        landscapeMarker->Place({0.8f, 0.3f}, {100, 100}, {20, -10});

        // The scaler and the bottom part are fully wired before Start, because the first test
        // expects the portrait layout without a single step.
        scaler = &root.AddComponent<PopupScaler>();
        scaler->popup = popup;
        scaler->landscapeTop = 120;
        scaler->landscapeScale = 0.7f;
        bottom = &root.AddComponent<PopupBottomPart>();
        bottom->boxRect = box;
        bottom->portraitPosition = portraitMarker;
        bottom->landscapePosition = landscapeMarker;
        // The first value is for portrait and the second for a phone in landscape, as the cases at
        // the end show.
        bottom->scale = {0.9f, 0.6f};
        app.Start();
    }
    void TearDown() override {
        // Without this a case that sets Tablet would leak into later tests in the same process.
        ScreenHelper::deviceType = _savedDevice;
        ScreenHelper::portraitAR = _savedPortraitAR;
        ScreenHelper::landscapeAR = _savedLandscapeAR;
    }

    HeadlessUiScene app;
    ViewportHandler* viewport = nullptr;
    engine::UiRect *popup = nullptr, *box = nullptr, *portraitMarker = nullptr, *landscapeMarker = nullptr;
    PopupScaler* scaler = nullptr;
    PopupBottomPart* bottom = nullptr;

  private:
    Device _savedDevice{};
    float _savedPortraitAR = 0, _savedLandscapeAR = 0;
};

// A plain test on the parameter fixture: it runs once with no parameter, so GetParam must not be
// called here.
TEST_F(PopupLayoutTest, PortraitIsAppliedBeforeTheFirstFrame) {
    EXPECT_FLOAT_EQ(popup->offsetMax().y, 0);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(box->transform().localScale().x, 0.9f);
    const engine::Vec2 at = PivotOnScreen(*box), want = PivotOnScreen(*portraitMarker);
    EXPECT_NEAR(at.x, want.x, 0.5f);
    EXPECT_NEAR(at.y, want.y, 0.5f);
}

TEST_P(PopupLayoutTest, FollowsTheViewportsOrientationEvents) {
    const LayoutCase& c = GetParam();
    // Set after Start, so start-up cannot overwrite it, and before the new resolution is computed,
    // so the handlers see the device of this case.
    ScreenHelper::deviceType = c.device;
    viewport->CurrentOrientation(c.orientation);
    viewport->ComputeNewResolution();

    // The scaler follows the change at once.
    const bool landscape = c.orientation == Orientation::Landscape;
    // Landscape lowers the top edge by landscapeTop, so 120 appears as -120. No step comes before
    // this check, which proves that the scaler does not wait for a frame.
    EXPECT_FLOAT_EQ(popup->offsetMax().y, landscape ? -120.0f : 0.0f);
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, landscape ? 0.7f : 1.0f);

    // The bottom box follows the completion, one frame later.
    app.Step();
    EXPECT_FLOAT_EQ(box->transform().localScale().x, c.boxScale);
    EXPECT_FLOAT_EQ(box->transform().localScale().y, c.boxScale);
    // Both positions are read after the step, since the popup's new scale moves the markers too.
    const engine::Vec2 at = PivotOnScreen(*box);
    const engine::Vec2 want = PivotOnScreen(c.atLandscapeMarker ? *landscapeMarker : *portraitMarker);
    EXPECT_NEAR(at.x, want.x, 0.5f);
    EXPECT_NEAR(at.y, want.y, 0.5f);
}

// A tablet in landscape expects 0.8, which is neither of the scales set in SetUp, so it comes from
// PopupBottomPart itself. The last argument names each case; GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Devices, PopupLayoutTest,
    ::testing::Values(LayoutCase{"PhonePortrait", Device::Phone, Orientation::Portrait, 0.9f, false},
                      LayoutCase{"PhoneLandscape", Device::Phone, Orientation::Landscape, 0.6f, true},
                      LayoutCase{"TabletLandscape", Device::Tablet, Orientation::Landscape, 0.8f, true},
                      LayoutCase{"TabletPortrait", Device::Tablet, Orientation::Portrait, 0.9f, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace popuptest
