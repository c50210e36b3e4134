#pragma once

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

// The two looks of a shop item's button: blue for owned skins, green for skins for sale.
struct SkinButtonParameters {
    engine::SpriteRef blueSprite;
    engine::Color blueColor = engine::Color::White();
    engine::SpriteRef greenSprite;
    engine::Color greenColor = engine::Color::White();
};
