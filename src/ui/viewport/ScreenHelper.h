#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/system/DeviceInfo.h"

// The screen facts the layout depends on, kept in static fields readable everywhere: the aspect ratios
// of the two orientations and whether the device is a tablet. Computed from the scene's DeviceInfo when
// the component is created.
class ScreenHelper : public engine::Component {
  public:
    enum class DeviceType { Tablet = 0, Phone = 1, Editor = 2 };

    // Editor until a ScreenHelper has been created.
    static inline DeviceType deviceType = DeviceType::Editor;
    static inline float portraitAR = 0;   // short side / long side (below 1)
    static inline float landscapeAR = 0;  // long side / short side (1 or more)
    static bool isTablet() { return deviceType == DeviceType::Tablet; }

    // Largest diagonal (inches) that still counts as a phone.
    static constexpr double kTabletMinDiagonalInches = 6.5;

    // A device kind forced from outside (the --device option); it wins over the screen rule. Set by the
    // scene before the scene starts.
    std::optional<engine::DeviceKind> deviceKindOverride;

    // Tablet when the long side is less than twice the short side (integer quotient below 2) and the
    // diagonal is greater than 6.5 inches; otherwise phone.
    static DeviceType DeviceTypeFor(int width, int height, double diagonalInches);
    static double DiagonalInches(int width, int height, float dpi);
    // Sets the static facts for a screen of that size.
    static void ComputeAspectRatios(int width, int height);

    void OnCreate() override;

  private:
    void ComputeFacts();

    // The window is the screen on desktop: its aspect follows the window, the device kind stays.
    engine::ScopedSubscription _deviceChanged;
};
