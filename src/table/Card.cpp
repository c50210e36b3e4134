/*
 * Keeps a card's game state and its picture in step: turning it over, unlinking it from neighbours
 * and piles, and bringing it back to the deck state for the next deal. The picture, trigger and
 * parameters may be null, and the steps that need them are then skipped. ResetCard builds on
 * ResetCardData and Close, so the card ends unlinked, closed and showing its back.
 */
#include "table/Card.h"

#include "engine/core/Scene.h"
#include "engine/physics/TriggerArea.h"
#include "engine/render/SpriteRenderer.h"
#include "table/Foundation.h"
#include "table/SpriteLayers.h"
#include "table/TableParameters.h"
#include "table/TableTweens.h"
#include "ui/audio/AudioManager.h"

void Card::InitCard(Suit newSuit, int cardNumber, GameController* gc) {
    gameController = gc;
    suit = newSuit;
    number = cardNumber;
    _foundations.clear();
    _cards.clear();
    _tableau.clear();
}

void Card::Open(bool animate, bool playSound) {
    // Set before any animation, so the card already counts as open while its back is still turning
    // away.
    isOpen = true;
    if (animate && cardParams) {
        const CardParameters& p = *cardParams;
        // The callback runs once the first rotation ends and finds the card again by id, because
        // the object may be gone by then and a captured pointer would dangle. The face is put on
        // between the two rotations.
        const engine::ObjectId id = object().id();
        engine::Scene* scene = &object().scene();
        TableTweens::LocalRotate(object(), {0, p.rotationTarget, 0}, p.rotation1Time, p.rotation1Ease,
                                 [scene, id] {
                                     engine::SceneObject* o = scene->FindById(id);
                                     Card* card = o ? o->GetComponent<Card>() : nullptr;
                                     if (!card)
                                         return;
                                     card->ShowFace();
                                     TableTweens::LocalRotate(*o, {0, 0, 0}, card->cardParams->rotation2Time,
                                                              card->cardParams->rotation2Ease);
                                 });
    } else {
        transform().SetLocalEulerAngles({0, 0, 0});
        ShowFace();
    }
    if (playSound && cardParams)
        AudioManager::PlayOneShot(cardParams->cardOpenSound);
}

void Card::Close() {
    ShowBack();
    isOpen = false;
}

void Card::ShowFace() {
    if (cardPicture)
        cardPicture->SetSprite(cardSprite);
}

void Card::ShowBack() {
    if (cardPicture)
        cardPicture->SetSprite(backSprite);
}

void Card::ResetCardData() {
    // This must come before cardBelow is cleared, or the lower card would keep naming this one as
    // part of its run.
    if (cardBelow)
        cardBelow->cardOnTop = nullptr;
    cardBelow = nullptr;
    cardOnTop = nullptr;
    cardTableau = nullptr;
    cardStock = nullptr;
    cardFoundation = nullptr;
    wasClosed = false;
}

void Card::ResetCard() {
    ResetCardData();
    tableauIndex = 0;
    cardStatus = CardStatus::Deck;
    // A reset can interrupt the turn begun by Open and leave the card at an angle.
    transform().SetLocalEulerAngles({0, 0, 0});
    // A flight or drag cut short by the reset never returned the card to its resting layer.
    _dragStarted = false;
    SetSortingLayer(SpriteLayers::CardLayer);
    Close();
}

void Card::SetCardActive(bool isActive) {
    if (cardTrigger)
        cardTrigger->SetEnabled(isActive);
    if (cardPicture)
        cardPicture->SetEnabled(isActive);
}

void Card::SetSortingOrder(int sortingOrder) {
    if (cardPicture)
        cardPicture->SetSortingOrder(sortingOrder);
}

void Card::SetSortingLayer(int layerId) {
    if (cardPicture)
        cardPicture->SetSortingLayer(layerId);
}
