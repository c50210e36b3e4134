#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/ui/UiGraphic.h"

namespace engine {

class Texture;

// Appends one axis-aligned textured quad in window pixels (origin top left) to the layer's draw list.
// `uv` is the texture region as fractions (x, y, w, h with y down); `source` is the submitting graphic.
void EmitUiQuad(UiDrawContext& context, Rect screenPx, Rect uv, Color color,
                const std::shared_ptr<Texture>& texture, const void* source);

}  // namespace engine
