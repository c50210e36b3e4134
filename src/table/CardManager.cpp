/*
 * Builds the deck once and gathers it again for each new deal. SpawnCards creates each card
 * object, gives it its suit, number and sprite, and stores it closed and inactive. ResetSelf
 * reuses those same objects: it stops their movement, clears their state and stacks them at the
 * spawn point.
 */
#include "table/CardManager.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/physics/TriggerArea.h"
#include "engine/render/SpriteRenderer.h"
#include "table/Card.h"
#include "table/CardSpriteSetter.h"
#include "table/SpriteLayers.h"
#include "table/TableTweens.h"

namespace {
// The order in which the suits fill the deck array.
constexpr Suit kDeckSuits[] = {Suit::Hearts, Suit::Diamonds, Suit::Spades, Suit::Clubs};
}  // namespace

engine::Vec3 CardManager::SpawnPoint() const {
    return spawnPosition ? spawnPosition->transform().position() : transform().position();
}

Card& CardManager::Instantiate(engine::Vec3 position) {
    engine::SceneObject& o = scene().CreateObject("Card", spawningParent ? spawningParent : &object());
    o.SetLayer(GameLayers::CardLayer);
    o.transform().SetPosition(position);
    auto& picture = o.AddComponent<engine::SpriteRenderer>();
    picture.SetSize(cardTemplate.pictureSize);
    picture.SetSortingLayer(SpriteLayers::CardLayer);
    auto& trigger = o.AddComponent<engine::TriggerArea>();
    trigger.size = cardTemplate.triggerSize;
    auto& card = o.AddComponent<Card>();
    card.cardParams = cardTemplate.cardParams;
    // Card reaches its picture and trigger only through these pointers; left null, its sprite,
    // layer and activation calls would silently do nothing.
    card.cardPicture = &picture;
    card.cardTrigger = &trigger;
    return card;
}

void CardManager::SpawnCards(GameController* gameController) {
    _gameController = gameController;
    const engine::Vec3 at = SpawnPoint();
    for (int k = 0; k < 4; ++k) {
        const Suit suit = kDeckSuits[k];
        for (int cardNumber = 0; cardNumber < cardPerSuit; ++cardNumber) {
            Card& card = Instantiate(at);
            card.InitCard(suit, cardNumber, gameController);
            if (spriteSetter)
                spriteSetter->SetCardSprite(card);
            // Suits fill consecutive blocks in kDeckSuits order: with 13 cards per suit, the
            // diamond (k = 1) numbered 4 lands at 13 + 4 = 17.
            _cards[static_cast<std::size_t>(cardPerSuit * k + cardNumber)] = &card;
            card.Close();
            card.SetCardActive(false);
            card.object().SetName(std::to_string(cardNumber + 1) + " - " + SuitName(suit));
        }
    }
    isInit = true;
}

void CardManager::ResetSelf() {
    const engine::Vec3 at = SpawnPoint();
    for (Card* card : _cards) {
        if (!card)
            continue;
        // Running tweens must stop first, or they would go on moving or turning the card after it
        // has been reset and placed.
        TableTweens::Kill(card->object());
        card->ResetCard();
        card->transform().SetPosition(at);
    }
}
