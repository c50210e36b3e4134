#pragma once

#include <array>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/OrthoProjection.h"

namespace engine {

struct Sprite;

// The four corners (top left, top right, bottom right, bottom left) of a size.x by size.y quad placed
// around the sprite's pivot, through a world matrix.
std::array<Vec3, 4> SpriteWorldCorners(const Sprite& sprite, Vec2 size, const Mat4& localToWorld);

// Fills the item's corners and uvs for a sprite of the given size through a world matrix, projected
// (the per-frame path: one 2D affine map per sprite instead of four full point transforms).
void WriteSpriteQuad(DrawItem& item, const Sprite& sprite, Vec2 size, const Mat4& localToWorld,
                     const OrthoProjection& projection);

// A draw item for a sprite whose world corners are known: corners projected, uvs from the region.
DrawItem MakeSpriteItem(const Sprite& sprite, const std::array<Vec3, 4>& worldCorners, Color color,
                        const OrthoProjection& projection);

}  // namespace engine
