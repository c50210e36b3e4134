#pragma once

#include <array>

#include "engine/render/Sprite.h"

// The pictures of one card deck: a back and 13 faces per suit, indexed by rank (0 the ace, 12 the king).
// The shop's skin assets carry one of these.
struct DeckSkin {
    engine::SpriteRef backSprite;
    std::array<engine::SpriteRef, 13> hearts;
    std::array<engine::SpriteRef, 13> diamonds;
    std::array<engine::SpriteRef, 13> spades;
    std::array<engine::SpriteRef, 13> clubs;
};
