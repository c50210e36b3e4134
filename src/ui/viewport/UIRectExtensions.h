#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class UiRect;
}

// Small edits of a UI rect used by the screens' layouts. Insets are in UI units, measured from the
// rect's anchor box.
namespace UIRectExtensions {

// The top edge lies `top` below the top of the anchors (upper inset's y = -top).
void SetTop(engine::UiRect& rt, float top);
// The bottom edge lies `bottom` above the bottom of the anchors (lower inset's y = bottom).
void SetBottom(engine::UiRect& rt, float bottom);
void SetLeft(engine::UiRect& rt, float left);    // lower inset's x = left
void SetRight(engine::UiRect& rt, float right);  // upper inset's x = -right
// Animates the anchor minimum to `min` and the anchor maximum to `max` over `duration` seconds; returns
// the handle of the second animation.
engine::Tween MoveRect(engine::UiRect& rt, engine::Vec2 min, engine::Vec2 max, float duration,
                       engine::Ease ease);

}  // namespace UIRectExtensions
