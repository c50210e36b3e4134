#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class UiRect;
}

// Follows the device's rotation (only while the system's auto-rotation is on) by asking the viewport to
// recompute, and fits the interface into the screen's safe area every frame. On desktop the window is
// the screen: resizing it to wider than tall turns the device to landscape.
class OrientationController : public engine::Component {
  public:
    // The device's screen orientation as the platform reports it.
    enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

    // Which rotations the screen may turn to by itself.
    struct AutoRotationPermissions {
        bool portrait = true;
        bool portraitUpsideDown = true;
        bool landscapeLeft = true;
        bool landscapeRight = true;
        bool operator==(const AutoRotationPermissions&) const = default;
    };

    engine::UiRect* mainCanvas = nullptr;    // the main UI layer's rect
    std::vector<engine::UiRect*> uiParents;  // fitted to the safe area
    float safeAreaMoveAmount = 0;            // top inset in portrait when a safe area applies
    bool autoRotationOn = true;

    // The platform's system setting "accelerometer_rotation" (1 = auto-rotation on); nullopt when it
    // cannot be read. Unset on desktop, where there is no such setting.
    static inline std::function<std::optional<int>()> readAccelerometerRotation;

    void Init();
    void OnOrientationChange();
    void ApplySafeArea();
    void ToggleAutoRotation();
    // True unless the platform reads the system setting and it is not 1; any failure counts as on.
    static bool DeviceAutoRotationIsOn();

    ScreenOrientation currentScreenOrientation() const { return _currentOrientation; }
    const AutoRotationPermissions& autoRotationPermissions() const { return _permissions; }
    // The safe area last applied, in pixels with y measured up from the bottom of the screen.
    engine::Rect lastSafeArea() const { return _lastSafeArea; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnFocus(bool focused) override;

  private:
    ScreenOrientation DeviceOrientation() const;
    engine::Vec2 DeviceScreenSize() const;

    ScreenOrientation _currentOrientation = ScreenOrientation::Portrait;
    engine::Rect _lastSafeArea{0, 0, 0, 0};
    AutoRotationPermissions _permissions;
    engine::Vec2 _lastScreenSize{};
};
