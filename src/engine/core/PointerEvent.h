#pragma once

#include "engine/core/Math.h"

namespace engine {

// What a pointer event carries: where the (single) touch is in window pixels, origin top left.
struct PointerEvent {
    Vec2 position;       // current pointer position
    Vec2 pressPosition;  // where the touch went down
    Vec2 delta;          // movement since the previous frame
};

}  // namespace engine
