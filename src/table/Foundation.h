#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "table/CardTypes.h"
#include "table/IGameSection.h"

struct GameParameters;

// One foundation: a single suit built up from the ace to the king in one spot. Every card added or
// taken off is reported through its events (score and coins listen to them).
class Foundation : public engine::Component, public IGameSection {
  public:
    engine::Event<Suit> OnCardAdded;
    engine::Event<Suit> OnCardRemoved;
    Suit suit = Suit::Spades;
    std::vector<Card*> cardStack;  // ace first
    const GameParameters* gameParams = nullptr;

    int Count() const { return static_cast<int>(cardStack.size()); }
    bool CanAdd(const Card* card) const;
    bool AddCard(Card* card, bool animate) override;
    Card* TakeCard() override;
    void ResetSelf() override { cardStack.clear(); }
    void RepositionCards();
    Card* TopCard() const { return cardStack.empty() ? nullptr : cardStack.back(); }

    void OnCreate() override { cardStack.clear(); }
};
