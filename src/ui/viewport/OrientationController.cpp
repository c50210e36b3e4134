/*
 * Keeps the viewport's orientation in step with the screen and fits the listed rects into the safe
 * area. Each update compares the device's orientation and pixel size with the remembered ones; a
 * change that is taken up sets the viewport's orientation and makes it recompute. It also clears
 * the remembered safe area, so the ApplySafeArea call that ends the same update does its work
 * again. The canvas sizes are handed over by Init alone, at creation and at start.
 */
#include "ui/viewport/OrientationController.h"

#include "engine/core/Scene.h"
#include "engine/system/DeviceInfo.h"
#include "engine/ui/UiRect.h"
#include "ui/viewport/UIRectExtensions.h"
#include "ui/viewport/ViewportHandler.h"

using engine::Vec2;
using Orientation = ViewportHandler::OrientationEnum;

namespace {

bool IsLandscape(OrientationController::ScreenOrientation o) {
    return o == OrientationController::ScreenOrientation::LandscapeLeft ||
           o == OrientationController::ScreenOrientation::LandscapeRight;
}

bool IsPortrait(OrientationController::ScreenOrientation o) {
    return o == OrientationController::ScreenOrientation::Portrait ||
           o == OrientationController::ScreenOrientation::PortraitUpsideDown;
}

// Compares the squared distance, so points less than about 0.00001 apart count as equal despite
// rounding in the anchor divisions.
bool Near(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y < 1e-10f;
}

}  // namespace

// Without device facts the answer is Unknown, which Init treats as portrait and
// OnOrientationChange passes over.
OrientationController::ScreenOrientation OrientationController::DeviceOrientation() const {
    const auto* device = scene().GetSystem<engine::DeviceInfo>();
    if (!device)
        return ScreenOrientation::Unknown;
    // A window reports only its shape; landscape counts as turned to the left.
    return device->isLandscape() ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

Vec2 OrientationController::DeviceScreenSize() const {
    const auto* device = scene().GetSystem<engine::DeviceInfo>();
    return device ? Vec2{static_cast<float>(device->width()), static_cast<float>(device->height())} : Vec2{};
}

void OrientationController::OnCreate() {
    _currentOrientation = DeviceOrientation();
    _lastScreenSize = DeviceScreenSize();
    ToggleAutoRotation();
    Init();
}

void OrientationController::OnStart() {
    // Repeats the hand-over made at creation, which did nothing if no viewport existed yet, and
    // takes the canvas size as it is now.
    Init();
}

void OrientationController::Init() {
    ViewportHandler* viewport = ViewportHandler::Instance();
    if (!viewport)
        return;
    const Vec2 size = mainCanvas ? mainCanvas->size() : Vec2{};
    if (IsLandscape(_currentOrientation)) {
        viewport->currentOrientation = Orientation::Landscape;
        viewport->landscapeSize = size;
        // The other orientation gets the same size with its sides swapped: a 1920 x 1080 canvas in
        // landscape gives a portrait size of 1080 x 1920.
        viewport->portraitSize = {size.y, size.x};
    } else {
        viewport->currentOrientation = Orientation::Portrait;
        viewport->portraitSize = size;
        viewport->landscapeSize = {size.y, size.x};
    }
}

void OrientationController::OnUpdate() {
    const ScreenOrientation device = DeviceOrientation();
    const Vec2 screen = DeviceScreenSize();
    if (device != _currentOrientation) {
        // While auto-rotation is off nothing is stored, so the difference stays and is taken up by
        // the first update after the setting is back on.
        if (autoRotationOn) {
            _currentOrientation = device;
            // Stored together with the orientation; otherwise the next update would see the turn a
            // second time, as a resize.
            _lastScreenSize = screen;
            OnOrientationChange();
        }
    } else if (screen != _lastScreenSize) {
        // A desktop window can change its shape without turning; the visible area follows it.
        _lastScreenSize = screen;
        OnOrientationChange();
    }
    ApplySafeArea();
}

void OrientationController::OnOrientationChange() {
    if (ViewportHandler* viewport = ViewportHandler::Instance()) {
        if (IsLandscape(_currentOrientation))
            viewport->currentOrientation = Orientation::Landscape;
        else if (IsPortrait(_currentOrientation))
            viewport->currentOrientation = Orientation::Portrait;
        viewport->ComputeNewResolution();
    }
    // A zero rect differs from a non-empty safe area, so the next ApplySafeArea does not stop at
    // its equality test.
    _lastSafeArea = {0, 0, 0, 0};
}

void OrientationController::ApplySafeArea() {
    const auto* device = scene().GetSystem<engine::DeviceInfo>();
    if (!device)
        return;
    const float screenW = static_cast<float>(device->width());
    const float screenH = static_cast<float>(device->height());
    // The device facts measure y down from the top; the safe area here is measured up from the bottom.
    const engine::Rect top = device->safeArea();
    // On a screen 2000 high, an area starting 100 below the top and 1850 high gets y = 2000 - 1950
    // = 50. Its anchors then run from 50 / 2000 = 0.025 to 1900 / 2000 = 0.95.
    const engine::Rect safe{top.x, screenH - (top.y + top.h), top.w, top.h};
    if (safe == _lastSafeArea)
        return;
    _lastSafeArea = safe;

    const Vec2 anchorMin{safe.x / screenW, safe.y / screenH};
    const Vec2 anchorMax{(safe.x + safe.w) / screenW, (safe.y + safe.h) / screenH};
    if (Near(anchorMin, {0, 0}) && Near(anchorMax, {1, 1}))
        return;  // the whole screen is safe

    // Upright portrait alone takes the configured inset; the other orientations use a negative
    // one, which puts the top edge 15 units above the anchors' top.
    const float topInset = _currentOrientation == ScreenOrientation::Portrait ? safeAreaMoveAmount : -15.0f;
    for (engine::UiRect* rect : uiParents) {
        if (!rect)
            continue;
        rect->SetAnchors(anchorMin, anchorMax);
        UIRectExtensions::SetTop(*rect, topInset);
    }
}

void OrientationController::ToggleAutoRotation() {
    autoRotationOn = DeviceAutoRotationIsOn();
    _permissions = {autoRotationOn, autoRotationOn, autoRotationOn, autoRotationOn};
    // The screen is left in automatic-rotation mode: with every rotation forbidden it stays put.
}

bool OrientationController::DeviceAutoRotationIsOn() {
    if (!readAccelerometerRotation)
        return true;
    const std::optional<int> setting = readAccelerometerRotation();
    return !setting || *setting == 1;
}

void OrientationController::OnFocus(bool focused) {
    // The user may have changed the system setting while away.
    if (focused)
        ToggleAutoRotation();
}
