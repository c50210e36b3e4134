/*
 * Converts between world units and window pixels using one scale for both axes, flipping y on the
 * way.
 */
#include "engine/render/OrthoProjection.h"

namespace engine {

float OrthoProjection::PixelsPerUnit() const {
    // The lower bound keeps the scale finite when halfHeight is zero or negative.
    const float half = halfHeight > 1e-6f ? halfHeight : 1e-6f;
    return static_cast<float>(screenHeight) / (2 * half);
}

float OrthoProjection::aspect() const {
    return screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 1;
}

Vec3 OrthoProjection::WorldToScreen(Vec3 world) const {
    const float s = PixelsPerUnit();
    // In an 800x600 window with halfHeight 5 the scale is 60, so a point one unit right of and
    // above the centre lands at (460, 240).
    return {(world.x - center.x) * s + screenWidth * 0.5f, screenHeight * 0.5f - (world.y - center.y) * s,
            world.z};
}

Vec3 OrthoProjection::ScreenToWorld(Vec3 screenPx) const {
    const float s = PixelsPerUnit();
    return {center.x + (screenPx.x - screenWidth * 0.5f) / s,
            center.y + (screenHeight * 0.5f - screenPx.y) / s, screenPx.z};
}

Rect OrthoProjection::VisibleWorldRect() const {
    const float halfW = halfHeight * aspect();
    return {center.x - halfW, center.y - halfHeight, 2 * halfW, 2 * halfHeight};
}

}  // namespace engine
