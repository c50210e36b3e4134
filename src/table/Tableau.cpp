#include "table/Tableau.h"
#include "engine/core/Scene.h"

#include "engine/physics/TriggerArea.h"
#include "table/Card.h"
#include "table/TableParameters.h"
#include "table/TableTweens.h"

void Tableau::OnCreate() {
    cardStack.clear();
    // Until the orientation re-lay sets it, the column uses its portrait height.
    if (tableauParam && _cardPositionOffset == 0)
        _cardPositionOffset = tableauParam->tableauScale.x;
}

engine::Vec3 Tableau::GetCardPostion(int i) const {
    const engine::Vec3 p = transform().position();
    return {p.x, p.y + (static_cast<float>(i) / -13.0f) * _cardPositionOffset, static_cast<float>(-i)};
}

void Tableau::SetTriggerEnabled(bool enabled) {
    if (columnTrigger)
        columnTrigger->SetEnabled(enabled);
}

bool Tableau::AddCard(Card* card, bool /*animate*/) {
    if (!_recursiveAdd && card->cardBelow) {
        // Detach the card from where it lay.
        card->cardBelow->cardOnTop = nullptr;
        card->cardBelow = nullptr;
    }
    if (!cardStack.empty() && card->isOpen) {
        Card* top = cardStack.back();
        top->cardOnTop = card;
        card->cardBelow = top;
    }
    card->SetSortingOrder(index * cardCount);
    card->tableauIndex = cardCount;
    card->cardTableau = this;
    card->transform().SetPosition(GetCardPostion(cardCount));
    card->cardStatus = CardStatus::Tableau;
    cardStack.push_back(card);
    ++cardCount;

    if (!_recursiveAdd)
        _recursiveAdd = true;
    if (Card* upper = card->cardOnTop) {
        // The card is the bottom of a run: pull the rest of the run over from its source column.
        if (upper->cardTableau)
            upper->cardTableau->TakeCard();
        AddCard(upper, false);
        upper->cardBelow = card;
    } else {
        _recursiveAdd = false;
    }
    if (columnTrigger && columnTrigger->enabled())
        SetTriggerEnabled(false);
    return true;
}

Card* Tableau::TakeCard() {
    if (cardStack.empty()) {
        // Nothing to take; keep the count honest rather than going negative.
        cardCount = 0;
        return nullptr;
    }
    --cardCount;
    Card* card = cardStack.back();
    cardStack.pop_back();
    if (!cardStack.empty()) {
        Card* top = cardStack.back();
        if (!top->isOpen) {
            top->Open(true, true);
            top->cardOnTop = nullptr;
            top->wasClosed = true;
        }
    } else {
        SetTriggerEnabled(true);
    }
    return card;
}

void Tableau::ResetSelf() {
    cardStack.clear();
    _recursiveAdd = false;
    SetTriggerEnabled(false);
    cardCount = 0;
}

void Tableau::RepositionCards() {
    for (std::size_t i = 0; i < cardStack.size(); ++i) {
        cardStack[i]->transform().SetPosition(GetCardPostion(static_cast<int>(i)));
    }
}
