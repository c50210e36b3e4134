#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Sprite.h"
#include "player/SerializableGuid.h"

// One skin the shop sells: its name for the skin events, its preview, its price in coins and its
// identifier. The scene gives every skin a fixed identifier, so stored records stay valid from one
// version to the next (a skin made without one gets a new random identifier).
struct SkinObject {
    virtual ~SkinObject() = default;
    std::string skinName;
    engine::SpriteRef skinPreview;
    std::int32_t price = 0;
    SerializableGuid guid;
};
