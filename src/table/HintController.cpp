/*
 * Finds one move worth showing and shakes the card, or the stock pile, until the tween ends. A
 * press on the button goes to ShowHint, which lets smartHint answer first and falls back to
 * ClassicHint; a pending answer is asked for again from OnUpdate. One shake runs at a time, held
 * in _hintTween with the object, its resting position and, for a card, its recorded place.
 * OnUpdate compares that place with the current one and drops the shake when the card has gone
 * elsewhere.
 */
#include "table/HintController.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/ListExtensions.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "ui/audio/AudioManager.h"

namespace {

// Needs at least one candidate. A card listed several times is that much likelier to be picked,
// and a lone candidate is returned without drawing a random number.
Card* PickOne(const std::vector<Card*>& candidates) {
    if (candidates.size() == 1)
        return candidates.front();
    return candidates[static_cast<std::size_t>(
        ListExtensions::GlobalRange(0, static_cast<int>(candidates.size())))];
}

}  // namespace

void HintController::OnStart() {
    _subscriptions.Clear();
    if (hintButton)
        _subscriptions += hintButton->onClick.SubscribeScoped([this] { ShowHint(); });
    if (gameController && gameController->stock)
        _subscriptions += gameController->stock->OnStockSwapStarted.SubscribeScoped([this] { StopHint(); });
    if (!viewport)
        viewport = ViewportHandler::Instance();
    if (viewport) {
        // The re-lay after a turn moves the piles; a shake running on would carry the card back to its
        // old place when it ends.
        _subscriptions += viewport->OnOrientationChange.SubscribeScoped(
            [this](ViewportHandler::OrientationEnum) { StopHint(); });
    }
}

void HintController::OnUpdate() {
    UpdatePendingHint();
    if (!_hintCard || !_hintTween.IsPlaying())
        return;
    // The player took the shaken card (a drag, a double click), or undo moved it: its pile or the
    // drag owns its position now, so the shake ends where it is, without the put-back.
    if (_hintCard->dragStarted() || !(PlaceOf(_hintCard) == _hintCardPlace)) {
        _hintTween.Kill();
        _hintCard = nullptr;
        _hintLastTransform = nullptr;
    }
}

// The card passed as bottom stays where it is and top is laid on it: colours must differ and
// number must drop by one, so a red 5 goes on a black 6 but not on a black 7.
bool HintController::IsGoodMove(const Card* bottom, const Card* top) {
    return bottom->IsRed() != top->IsRed() && bottom->number == top->number + 1;
}

Card* HintController::WasteTop() const {
    const Stock* stock = gameController ? gameController->stock : nullptr;
    return stock && !stock->stockStack.empty() ? stock->stockStack.back() : nullptr;
}

engine::SceneObject* HintController::StockPileObject() const {
    const Stock* stock = gameController ? gameController->stock : nullptr;
    if (!stock)
        return nullptr;
    // Once the pile has run out its picture is hidden; the frame that stays shows the shake instead.
    if (stock->stockSprite && stock->stockSprite->enabled())
        return &stock->stockSprite->object();
    if (stock->background && stock->background->enabled())
        return &stock->background->object();
    return stock->stockSprite ? &stock->stockSprite->object() : nullptr;
}

void HintController::ShowHint() {
    engine::Log::Info("Showing hint");
    if (!gameController)
        return;
    // Each press starts over, so a hint still pending from an earlier press is forgotten before
    // smartHint is asked with true.
    _hintPending = false;
    if (smartHint) {
        const SmartHint answer = smartHint(true);
        _hintPending = answer == SmartHint::Pending;
        if (answer != SmartHint::Classic)
            return;
    }
    ClassicHint();
}

void HintController::UpdatePendingHint() {
    if (!_hintPending)
        return;
    const SmartHint answer = smartHint ? smartHint(false) : SmartHint::Classic;
    if (answer == SmartHint::Pending)
        return;
    _hintPending = false;
    if (answer == SmartHint::Classic)
        ClassicHint();
}

void HintController::ClassicHint() {
    if (FoundationHint()) {
        AudioManager::PlayOneShot(hintSFX);
        OnHintUsed.Invoke();
        return;
    }

    std::vector<Card*> candidates;
    int emptyColumns = 0;
    for (const Tableau* column : gameController->tableau) {
        if (column && column->cardStack.empty())
            ++emptyColumns;
    }
    for (const Tableau* column : gameController->tableau) {
        if (!column)
            continue;
        // The lowest open card: only whole runs are suggested.
        Card* bottom = nullptr;
        // Walks from the top card down and stops at the first closed one, so bottom ends as the
        // deepest card of the open run, or null for an empty column.
        for (auto it = column->cardStack.rbegin(); it != column->cardStack.rend() && (*it)->isOpen; ++it)
            bottom = *it;
        if (!bottom)
            continue;
        if (TableauHint(bottom))
            candidates.push_back(bottom);
        // A king already at index 0 would gain nothing from another empty column. Any other is
        // entered once per empty column: with two empty columns and one other run that fits, the
        // king is picked two times out of three.
        if (bottom->number == 12 && bottom->tableauIndex != 0) {
            for (int i = 0; i < emptyColumns; ++i)
                candidates.push_back(bottom);
        }
    }
    if (!candidates.empty()) {
        DoHint(PickOne(candidates));
        OnHintUsed.Invoke();
        AudioManager::PlayOneShot(hintSFX);
        return;
    }

    if (Card* waste = WasteTop()) {
        for (const Tableau* column : gameController->tableau) {
            if (!column)
                continue;
            const Card* top = column->TopCard();
            if ((!top && waste->number == 12) || (top && IsGoodMove(top, waste)))
                candidates.push_back(waste);
        }
    }
    if (!candidates.empty()) {
        DoHint(PickOne(candidates));
    } else if (gameController->GetGameCards().size() <= 3) {
        engine::Log::Info("No hint available");
        return;
    } else if (engine::SceneObject* pile = StockPileObject()) {
        DoHint(*pile);
    }
    OnHintUsed.Invoke();
    AudioManager::PlayOneShot(hintSFX);
}

bool HintController::FoundationHint() {
    auto accepted = [this](const Card* card) {
        return std::any_of(gameController->foundations.begin(), gameController->foundations.end(),
                           [card](const Foundation* f) { return f && f->CanAdd(card); });
    };
    for (const Tableau* column : gameController->tableau) {
        if (!column || column->cardStack.empty())
            continue;
        if (accepted(column->TopCard())) {
            DoHint(column->TopCard());
            return true;
        }
    }
    if (Card* waste = WasteTop(); waste && accepted(waste)) {
        DoHint(waste);
        return true;
    }
    return false;
}

// The run's own column needs no exclusion while its open cards descend: a run from 8 to 6 has the
// 6 on top, and its bottom card would need a 9.
bool HintController::TableauHint(const Card* bottom) const {
    for (const Tableau* column : gameController->tableau) {
        if (column && column->TopCard() && IsGoodMove(column->TopCard(), bottom))
            return true;
    }
    return false;
}

void HintController::DoHint(Card* card) {
    if (!card)
        return;
    // Ending the old shake first puts its card back, so a repeated hint on the same card does not
    // take that shake for a flight to settle.
    StopHint();
    // A card still flying (a draw landing, a fly-back) or turning is settled first: the shake starts
    // from the card's resting place and ends there, instead of ending where the flight had got to.
    if (engine::Tweens::IsTweening(card->object())) {
        Stock* stock = gameController ? gameController->stock : nullptr;
        if (stock && card->cardStatus == CardStatus::Stock && stock->IsDrawAnimating()) {
            stock->KillDrawAnimation();
            stock->RepostionCards();
        }
        engine::Tweens::KillAll(card->object(), true);
    }
    DoHint(card->object());
    // Set after the call above, because that overload runs StopHint, which clears _hintCard. The
    // place is recorded after settling, so OnUpdate does not take the landing for a move.
    _hintCard = card;
    _hintCardPlace = PlaceOf(card);
}

void HintController::DoHint(engine::SceneObject& targetTransform) {
    StopHint();
    _hintLastTransform = &targetTransform;
    // Read after StopHint has undone any earlier shake, so the stored position is the resting one
    // and repeated hints do not drift.
    _hintLastPos = targetTransform.transform().localPosition();
    _hintTween = engine::Tweens::ShakePosition(targetTransform, duration, strength, vibrato, randomness);
}

// Puts the object back only while the shake is still playing; after that its position may belong
// to a later layout. The object pointer stays set, which is why hintTarget also asks whether the
// tween is playing.
void HintController::StopHint() {
    if (_hintLastTransform && _hintTween.IsActive()) {
        if (_hintTween.IsPlaying())
            _hintLastTransform->transform().SetLocalPosition(_hintLastPos);
        _hintTween.Kill();
    }
    _hintCard = nullptr;
}

// Fields that do not apply to the card's status keep their defaults, so equality compares only
// what matters. A card of status Stock that is not in stockStack gets wasteSlot -1; the third one
// in it gets 2.
HintController::CardPlace HintController::PlaceOf(const Card* card) const {
    CardPlace place;
    place.status = card->cardStatus;
    place.column = card->cardStatus == CardStatus::Tableau ? card->cardTableau : nullptr;
    place.index = card->cardStatus == CardStatus::Tableau ? card->tableauIndex : 0;
    place.foundation = card->cardStatus == CardStatus::Foundation ? card->cardFoundation : nullptr;
    if (card->cardStatus == CardStatus::Stock && gameController && gameController->stock) {
        const std::vector<Card*>& shown = gameController->stock->stockStack;
        const auto it = std::find(shown.begin(), shown.end(), card);
        place.wasteSlot = it == shown.end() ? -1 : static_cast<int>(it - shown.begin());
    }
    return place;
}

engine::SceneObject* HintController::hintTarget() const {
    return _hintLastTransform && _hintTween.IsPlaying() ? _hintLastTransform : nullptr;
}

Card* HintController::hintCard() const {
    return hintTarget() ? _hintCard : nullptr;
}

bool HintController::IsStockHinted() const {
    return hintTarget() && !_hintCard;
}
