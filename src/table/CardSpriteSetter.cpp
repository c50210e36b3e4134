/*
 * Looks up a card's face by suit and rank in the current deck skin and writes face and back onto
 * the card. The map holds pointers into the skin's own arrays, so the skin must outlive its use
 * here and the map must be rebuilt on a change of skin.
 */
#include "table/CardSpriteSetter.h"
#include "engine/core/Scene.h"

#include "engine/render/SpriteRenderer.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/DeckSkin.h"

void CardSpriteSetter::OnCreate() {
    FormDict(skin);
}

void CardSpriteSetter::FormDict(const DeckSkin* from) {
    if (!spritesDict.empty())
        spritesDict.clear();
    if (!from)
        return;
    spritesDict[Suit::Hearts] = &from->hearts;
    spritesDict[Suit::Diamonds] = &from->diamonds;
    spritesDict[Suit::Spades] = &from->spades;
    spritesDict[Suit::Clubs] = &from->clubs;
}

void CardSpriteSetter::SetCardSprite(Card& card) {
    if (spritesDict.empty() && skin)
        FormDict(skin);
    auto it = spritesDict.find(card.suit);
    // A rank outside 0..12 leaves the card's earlier face in place.
    if (it != spritesDict.end() && card.number >= 0 && card.number < 13) {
        card.cardSprite = (*it->second)[static_cast<std::size_t>(card.number)];
    }
    if (skin)
        card.backSprite = skin->backSprite;
}

void CardSpriteSetter::SetSkin(const DeckSkin* newSkin) {
    if (!newSkin)
        return;
    skin = newSkin;
    FormDict(newSkin);
    if (stockPicture)
        stockPicture->SetSprite(newSkin->backSprite);
    // Before the cards exist, storing the skin is enough.
    if (!cardManager || !cardManager->isInit)
        return;
    for (Card* card : cardManager->GetCards()) {
        SetCardSprite(*card);
        // Stock cards show their face even when not open.
        if (card->isOpen || card->cardStatus == CardStatus::Stock) {
            card->ShowFace();
        } else {
            card->ShowBack();
        }
    }
}
