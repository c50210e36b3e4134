#pragma once

#include "engine/core/Math.h"

namespace engine {

// An orthographic view of the world onto the window: `center` (world units) is at the middle of the
// window and `halfHeight` world units span from the middle to the top edge. Window pixels have their
// origin at the top left with y down; the world has y up. z passes through unchanged.
struct OrthoProjection {
    Vec2 center{0, 0};
    float halfHeight = 5;
    int screenWidth = 1;
    int screenHeight = 1;

    // Window pixels per world unit.
    float PixelsPerUnit() const;
    float aspect() const;
    Vec3 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec3 screenPx) const;
    // The visible world rectangle (x, y at the lower-left corner).
    Rect VisibleWorldRect() const;
};

}  // namespace engine
