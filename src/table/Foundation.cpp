/*
 * Builds one suit upwards on a single spot and keeps the cards' links, status and playability in
 * step with the stack. AddCard checks CanAdd itself but does not take the card out of its old
 * pile; the caller does that, before or after. At rest only the top card is open, so TakeCard
 * simply pops the last one.
 */
#include "table/Foundation.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "table/Card.h"
#include "table/SpriteLayers.h"
#include "table/TableParameters.h"
#include "table/TableTweens.h"

bool Foundation::CanAdd(const Card* card) const {
    if (!card || card->suit != suit)
        return false;
    if (card->cardOnTop) {
        engine::Log::Info("can't place (has cards on top)");
        return false;
    }
    // Ranks start at 0: an empty pile takes the ace, and a pile topped by number 4 takes only
    // number 5.
    if (cardStack.empty())
        return card->number == 0;
    return card->number == cardStack.back()->number + 1;
}

bool Foundation::AddCard(Card* card, bool animate) {
    if (!CanAdd(card))
        return false;
    // Only the top foundation card can be picked up.
    if (!cardStack.empty())
        cardStack.back()->isOpen = false;
    cardStack.push_back(card);
    const engine::Vec3 p = transform().position();
    // The size already counts the new card, so the first lies at z -1 and the fifth at -5.
    const engine::Vec3 target{p.x, p.y, -static_cast<float>(cardStack.size())};
    if (animate && gameParams) {
        // Closed while it flies; the landing callback opens it again.
        card->isOpen = false;
        card->SetSortingLayer(SpriteLayers::CardOverlayLayer);
        // The callback looks the card up by id, because the object may be gone when the flight
        // ends.
        engine::Scene* scene = &card->object().scene();
        const engine::ObjectId id = card->object().id();
        TableTweens::Kill(card->object());
        TableTweens::Move(card->object(), target, gameParams->tweenParams.duration * 0.5f,
                          gameParams->tweenParams.ease, gameParams->easeOvershoot, [scene, id] {
                              engine::SceneObject* o = scene->FindById(id);
                              Card* landed = o ? o->GetComponent<Card>() : nullptr;
                              if (!landed)
                                  return;
                              landed->SetSortingLayer(SpriteLayers::CardLayer);
                              // A card sent after it (a quick second double click, the automatic
                              // finish) may already lie on it: only the top is playable.
                              const Foundation* home = landed->cardStatus == CardStatus::Foundation
                                                           ? landed->cardFoundation
                                                           : nullptr;
                              landed->isOpen = !home || home->cardStack.back() == landed;
                          });
    } else {
        card->transform().SetPosition(target);
    }
    card->cardOnTop = nullptr;
    // Frees the card underneath in the old column, which would otherwise still count as covered.
    if (card->cardBelow)
        card->cardBelow->cardOnTop = nullptr;
    card->cardBelow = nullptr;
    card->cardFoundation = this;
    card->cardStatus = CardStatus::Foundation;
    card->SetSortingOrder(static_cast<int>(cardStack.size()));
    OnCardAdded.Invoke(suit);
    return true;
}

Card* Foundation::TakeCard() {
    if (cardStack.empty())
        return nullptr;
    Card* card = cardStack.back();
    cardStack.pop_back();
    // Listeners run with the card already off the stack but before the new top is opened.
    OnCardRemoved.Invoke(suit);
    if (!cardStack.empty())
        cardStack.back()->isOpen = true;
    return card;
}

void Foundation::RepositionCards() {
    const engine::Vec3 p = transform().position();
    for (Card* card : cardStack)
        card->transform().SetPosition({p.x, p.y, 0});
}
