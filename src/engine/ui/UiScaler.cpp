/*
 * Turns a window size into a UI scale factor, after UiSystem has shortened it to the widest layout
 * shape, and reuses the last result until layout size, reference or match weight changes.
 */
#include "engine/ui/UiScaler.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float UiScaler::scaleFactor() const {
    return ScaleForWindow(UiSystem::WindowSizeOf(scene()));
}

float UiScaler::ScaleForWindow(Vec2 windowPx) const {
    const Vec2 layout = UiSystem::LayoutSizeFor(scene(), windowPx);
    if (!(layout == _kept.layout && referenceResolution == _kept.reference &&
          matchWidthOrHeight == _kept.match))
        _kept = {layout, referenceResolution, matchWidthOrHeight,
                 ScaleFor(layout, referenceResolution, matchWidthOrHeight)};
    return _kept.factor;
}

float UiScaler::ScaleFor(Vec2 window, Vec2 reference, float match) {
    if (window.x <= 0 || window.y <= 0 || reference.x <= 0 || reference.y <= 0)
        return 1;
    const float t = Clamp01(match);
    const float logW = std::log2(window.x / reference.x);
    const float logH = std::log2(window.y / reference.y);
    // A 2160x1920 layout against 1080x1920 gives logs 1 and 0; match 0.5 blends them to 0.5, so
    // the factor is about 1.41.
    return std::exp2(Lerp(logW, logH, t));
}

}  // namespace engine
