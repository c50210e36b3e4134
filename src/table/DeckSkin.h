#pragma once

#include <array>
#include <functional>

#include "engine/render/Sprite.h"
#include "table/SkinObject.h"

// The pictures of one card deck: a back and 13 faces per suit, indexed by rank (0 the ace, 12 the king).
// A deck the shop sells has a loader that draws its pictures when it is put on (EnsureLoaded), so only
// the deck in use costs memory and start-up time; Unload lets them go again.
struct DeckSkin : SkinObject {
    engine::SpriteRef backSprite;
    std::array<engine::SpriteRef, 13> hearts;
    std::array<engine::SpriteRef, 13> diamonds;
    std::array<engine::SpriteRef, 13> spades;
    std::array<engine::SpriteRef, 13> clubs;

    std::function<void(DeckSkin&)> loader;  // fills the pictures; none: they are always there

    bool loaded() const { return static_cast<bool>(backSprite); }
    void EnsureLoaded() {
        if (!loaded() && loader)
            loader(*this);
    }
    // Drops the pictures of a deck that can draw them again.
    void Unload() {
        if (!loader)
            return;
        backSprite.reset();
        for (auto* suit : {&hearts, &diamonds, &spades, &clubs})
            suit->fill(nullptr);
    }
};
