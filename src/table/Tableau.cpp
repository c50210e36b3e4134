/*
 * Keeps a column's cards, their links to each other and their places in the world in step. AddCard
 * appends a card and then calls itself for the cards lying on it, taking them off their source
 * column through TakeCard; TakeCard turns up the card it exposes. Positions come from the slot
 * number and the current column height, which DelayedChange sets after an orientation change.
 */
#include "table/Tableau.h"
#include "engine/core/Scene.h"

#include "engine/physics/TriggerArea.h"
#include "table/Card.h"
#include "table/SpriteLayers.h"
#include "table/TableParameters.h"
#include "table/TableTweens.h"

// Only a height of zero is replaced, so one set earlier through SetCardPositionOffset stays.
void Tableau::OnCreate() {
    cardStack.clear();
    // Until the orientation re-lay sets it, the column uses its portrait height.
    if (tableauParam && _cardPositionOffset == 0)
        _cardPositionOffset = tableauParam->tableauScale.x;
}

void Tableau::OnStart() {
    if (!viewport)
        viewport = ViewportHandler::Instance();
    // Without a handler no re-lay is ever started here: the column keeps its height and
    // firstLaunch() stays true.
    if (!viewport)
        return;
    _orientationCompleted = viewport->OnOrientationChangeCompleted.SubscribeScoped(
        [this](ViewportHandler::OrientationEnum o) { OnOrientationChangeCompleted(o); });
    StartRoutine(DelayedChange(viewport->CurrentOrientation()));
}

void Tableau::OnOrientationChangeCompleted(ViewportHandler::OrientationEnum orientation) {
    StartRoutine(DelayedChange(orientation));
}

engine::Routine Tableau::DelayedChange(ViewportHandler::OrientationEnum orientation) {
    co_await engine::WaitFrames{2};
    if (tableauParam) {
        _cardPositionOffset = orientation == ViewportHandler::OrientationEnum::Portrait
                                  ? tableauParam->tableauScale.x
                                  : tableauParam->tableauScale.y;
    }
    if (_firstLaunch) {
        _firstLaunch = false;
        co_return;
    }
    // The stack is read after the wait, so cards added or taken during those two frames are
    // accounted for.
    for (Card* card : cardStack) {
        TableTweens::Kill(card->object());
        // A turn or a fly-back cut short would leave the card edge-on or above the others.
        card->transform().SetLocalEulerAngles({0, 0, 0});
        if (card->isOpen)
            card->ShowFace();
        // A card in the player's hand keeps its sorting layer, though RepositionCards below still
        // moves it.
        if (!card->dragStarted())
            card->SetSortingLayer(SpriteLayers::CardLayer);
    }
    RepositionCards();
}

// Slot i lies i thirteenths of the column height below the column. With the column at y = 2 and a
// height of 2.6, slot 5 is at y = 2 - 5/13 * 2.6 = 1 and z = -5. The depth depends on the slot
// alone, not on the column's own z.
engine::Vec3 Tableau::GetCardPostion(int i) const {
    const engine::Vec3 p = transform().position();
    return {p.x, p.y + (static_cast<float>(i) / -13.0f) * _cardPositionOffset, static_cast<float>(-i)};
}

void Tableau::SetTriggerEnabled(bool enabled) {
    if (columnTrigger)
        columnTrigger->SetEnabled(enabled);
}

bool Tableau::AddCard(Card* card, bool /*animate*/) {
    // Only the bottom card of a run is detached; for the cards above it _recursiveAdd is set, and
    // their links must survive because the recursion follows them.
    if (!_recursiveAdd && card->cardBelow) {
        // Detach the card from where it lay.
        card->cardBelow->cardOnTop = nullptr;
        card->cardBelow = nullptr;
    }
    // The test looks at the arriving card only: an open card is linked even to a face-down top,
    // which is why undo clears that link afterwards.
    if (!cardStack.empty() && card->isOpen) {
        Card* top = cardStack.back();
        top->cardOnTop = card;
        card->cardBelow = top;
    }
    card->SetSortingOrder(index * cardCount);
    // cardCount is still the number of cards before this one, which is the new card's zero-based
    // slot. It must not be raised until the index and the position have been taken from it.
    card->tableauIndex = cardCount;
    card->cardTableau = this;
    card->transform().SetPosition(GetCardPostion(cardCount));
    card->cardStatus = CardStatus::Tableau;
    cardStack.push_back(card);
    ++cardCount;

    if (!_recursiveAdd)
        _recursiveAdd = true;
    // The caller pops the source once and this step pops it once for each further card: a run of
    // three takes three pops. The source gives up its cards top first, so the returned card need
    // not be `upper`; only the number of pops counts. The pop has to precede AddCard, which points
    // upper's cardTableau at this column.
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
        // Only a face-down card needs turning. An open one keeps its cardOnTop here; AddCard cuts
        // that link through the moved card's cardBelow.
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

// Empties the column's own records only; the links and status held by the cards are not touched.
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
