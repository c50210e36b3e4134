#pragma once

#include <array>
#include <map>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "table/CardTypes.h"

class Card;
class CardManager;
struct DeckSkin;
namespace engine {
class SpriteRenderer;
}

// Maps suit and rank to the pictures of the deck skin in use.
class CardSpriteSetter : public engine::Component {
  public:
    engine::SpriteRenderer* stockPicture = nullptr;  // the face-down stock pile
    const DeckSkin* skin = nullptr;
    CardManager* cardManager = nullptr;
    std::map<Suit, const std::array<engine::SpriteRef, 13>*> spritesDict;

    void OnCreate() override;
    void FormDict(const DeckSkin* skin);
    void SetCardSprite(Card& card);
    void SetSkin(const DeckSkin* newSkin);
};
