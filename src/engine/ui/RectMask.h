#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips what its rect's subtree draws to the rect (a scroll view's viewport): parts outside are not
// drawn, and presses outside the rect do not reach the elements below it. Nested masks intersect. A
// disabled mask has no effect.
class RectMask : public Component {};

}  // namespace engine
