#pragma once

#include "engine/core/Math.h"

namespace engine {

// The coordinate space of one UI rect: its children's anchors and offsets are measured here. Units are
// UI units with y up; a point maps to window pixels (y up from the bottom edge of the window) through
// origin + point * scale. The scaler's factor and every local scale on the way down are folded into
// `scale`.
struct UiSpace {
    Rect rect;               // the rect itself in this space: lower-left corner and size, UI units
    Vec2 origin{0, 0};       // window pixels (y up) of this space's (0, 0)
    Vec2 scale{1, 1};        // window pixels per UI unit on each axis
    float windowHeight = 0;  // to flip y into window pixels with the origin at the top left

    constexpr bool operator==(const UiSpace&) const = default;

    constexpr Vec2 ToPixelsYUp(Vec2 p) const { return {origin.x + p.x * scale.x, origin.y + p.y * scale.y}; }
    // The rect in window pixels, origin top left, y down.
    constexpr Rect ScreenRect() const { return ToScreen(rect); }
    // Any rect of this space in window pixels, origin top left, y down.
    constexpr Rect ToScreen(Rect r) const {
        const Vec2 a = ToPixelsYUp({r.x, r.y});
        const Vec2 b = ToPixelsYUp({r.x + r.w, r.y + r.h});
        const float x0 = a.x < b.x ? a.x : b.x, x1 = a.x < b.x ? b.x : a.x;
        const float y0 = a.y < b.y ? a.y : b.y, y1 = a.y < b.y ? b.y : a.y;
        return {x0, windowHeight - y1, x1 - x0, y1 - y0};
    }
};

}  // namespace engine
