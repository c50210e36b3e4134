/*
 * Builds sprites from a texture and a pixel region, and converts that region to world units.
 */
#include "engine/render/Sprite.h"

namespace engine {

Vec2 Sprite::WorldSize() const {
    // A zero or negative scale falls back to 100, so a 200x50 region then measures 2 by 0.5 units.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {region.w / ppu, region.h / ppu};
}

SpriteRef MakeSprite(std::shared_ptr<Texture> texture, float pixelsPerUnit, std::string name) {
    if (!texture)
        return nullptr;
    // Measured in its own statement because the call below moves the texture pointer away.
    const Rect region{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return MakeSprite(std::move(texture), region, pixelsPerUnit, {0.5f, 0.5f}, std::move(name));
}

SpriteRef MakeSprite(std::shared_ptr<Texture> texture, Rect region, float pixelsPerUnit, Vec2 pivot,
                     std::string name) {
    if (!texture)
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->region = region;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->pivot = pivot;
    sprite->name = std::move(name);
    return sprite;
}

}  // namespace engine
