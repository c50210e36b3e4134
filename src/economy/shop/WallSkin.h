#pragma once

#include <functional>

#include "engine/render/Sprite.h"
#include "table/SkinObject.h"

// A table background and the dark overlay drawn over it. Like a deck, a background the shop sells
// draws its pictures when it is put on.
struct WallSkin : SkinObject {
    engine::SpriteRef wallSprite;
    engine::SpriteRef darkOverlay;
    std::function<void(WallSkin&)> loader;

    void EnsureLoaded() {
        if (!wallSprite && loader)
            loader(*this);
    }
    void Unload() {
        if (!loader)
            return;
        wallSprite.reset();
        darkOverlay.reset();
    }
};
