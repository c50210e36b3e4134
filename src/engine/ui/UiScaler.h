#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Turns window pixels into UI units for the UiLayer on the same object. The layer is laid out as if
// the window were the reference resolution; when the aspect differs, the match weight chooses which
// side decides: 0 matches the width, 1 the height, and values between blend the two factors in log
// space (so 0.5 between a factor of 2 and 0.5 gives 1, not 1.25).
class UiScaler : public Component {
  public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;

    // Window pixels per UI unit for the current window (its part of the widest layout shape, see
    // UiSystem::widestLayoutAspect).
    float scaleFactor() const;
    // scaleFactor for the scene's window size when the caller has it at hand already.
    float ScaleForWindow(Vec2 windowPx) const;
    // The same for a given window size. Non-positive sizes give 1 (a minimised window has no size).
    static float ScaleFor(Vec2 windowPx, Vec2 referenceResolution, float matchWidthOrHeight);

  private:
    // The last factor worked out and what it was worked out from (asked for by every layout query).
    struct Kept {
        Vec2 layout{-1, -1};
        Vec2 reference;
        float match = 0;
        float factor = 1;
    };
    mutable Kept _kept;
};

}  // namespace engine
