#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Insets from the region's edges, in texture pixels, that split a sprite into nine slices: the
// corners keep their size, the edges stretch along their side and the centre stretches both ways.
struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;

    constexpr bool IsZero() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

// A region of a texture shown in the world: region in texture pixels (origin top left, y down),
// pixelsPerUnit texture pixels per world unit, pivot as fractions of the region from its lower-left
// corner (0.5, 0.5 is the centre). A border makes UI images draw the sprite nine-sliced (see
// engine::Image); world sprites always draw the region whole.
struct Sprite {
    std::shared_ptr<Texture> texture;
    Rect region;
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    std::string name;

    // Size in world units of the whole region.
    Vec2 WorldSize() const;
};

using SpriteRef = std::shared_ptr<const Sprite>;

// A sprite covering the whole texture, pivot in the centre. Null for a null texture.
SpriteRef MakeSprite(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100, std::string name = {});
// A sprite for part of a texture.
SpriteRef MakeSprite(std::shared_ptr<Texture> texture, Rect region, float pixelsPerUnit = 100,
                     Vec2 pivot = {0.5f, 0.5f}, std::string name = {});

}  // namespace engine
