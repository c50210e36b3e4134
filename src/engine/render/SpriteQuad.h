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

// A draw item for a sprite whose world corners are known: corners projected, uvs from the region.
DrawItem MakeSpriteItem(const Sprite& sprite, const std::array<Vec3, 4>& worldCorners, Color color,
                        const OrthoProjection& projection);

}  // namespace engine
