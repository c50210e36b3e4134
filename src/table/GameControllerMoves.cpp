// The placement rules of a drop and a double click, and how each move is carried out across the piles.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/TableParameters.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "ui/audio/AudioManager.h"
#include "ui/helpers/ParticleVFX.h"
#include "ui/state/GameManager.h"

namespace {
// The rank is printed as stored, counted from 0: the ace of hearts reads "Hearts - 0".
std::string SuitAndRank(const Card* card) {
    return std::string(SuitName(card->suit)) + " - " + std::to_string(card->number);
}
}  // namespace

void GameController::CardDragStopped() {
    Card* card = dragCard;
    if (!card)
        return;
    Debug("Drag card = " + SuitAndRank(card) + " (GC)");
    // The rules are tried in order and the first success stops the rest, so a drop makes one move
    // at most. Each rule changes the piles only once it has accepted the card, which lets the next
    // one start from an unchanged table.
    if (CardPlacement(card) || FoundationPlacement(card) || KingPlacement(card)) {
        dragCard = nullptr;
        if (progress)
            progress->CheckAutoComplete();
        OnMoveCompleted.Invoke();
        return;
    }
    // dragCard is still set here, and InvalidMove needs it to send the card back.
    InvalidMove();
    Debug("----------------- (GC)");
}

// Call this after the source column has given up its card, so that its top is the card just
// uncovered. The flag is cleared once read, or the next move out of the same column would report
// it again. A null or empty source gives false.
void GameController::SetWasCardClosed(GameMove& move, Tableau* source) {
    if (source && source->cardCount > 0 && source->TopCard()) {
        Card* top = source->TopCard();
        move.wasCardClosed = top->wasClosed;
        top->wasClosed = false;
        Debug("reset " + top->object().name());
    } else {
        move.wasCardClosed = false;
    }
}

void GameController::PlayGoodMove(Card* card) {
    if (gameParams)
        AudioManager::PlayOneShot(gameParams->goodMove);
    if (particleVFX) {
        // The burst takes the card's sorting order, or 0 when the card has no picture.
        const int order = card->cardPicture ? card->cardPicture->sortingOrder() : 0;
        particleVFX->PlayParticles(card->transform().position(), order);
    }
}

// Goes through the cards touched by the dropped one and moves it to the column of the first that
// fits; later candidates are not looked at.
bool GameController::CardPlacement(Card* card) {
    Debug("CardPlacement (GC)");
    for (Card* target : card->GetCollidedCards()) {
        Debug("Collided with " + SuitAndRank(target) + " (GC)");
        // The target must be one rank higher and of the other colour: the six of hearts (number 5)
        // goes onto the seven of spades (number 6).
        const bool fits = target->cardStatus != CardStatus::Foundation &&
                          target->cardStatus != CardStatus::Stock && target->IsRed() != card->IsRed() &&
                          target->number == card->number + 1;
        if (!fits || !target->cardTableau) {
            Debug("Numbers don't match (GC)");
            continue;
        }
        Debug("Good move (GC)");
        Tableau* to = target->cardTableau;
        switch (card->cardStatus) {
            case CardStatus::Foundation: {
                Debug("Card came from foundation (GC)");
                Foundation* from = card->cardFoundation;
                // Recorded while the card still lies on the foundation. No column card is
                // uncovered by this move, so the record needs no later correction.
                ValidMove(card, from, CardStatus::Foundation, true);
                if (from)
                    from->TakeCard();
                to->AddCard(card, false);
                break;
            }
            case CardStatus::Tableau: {
                Debug("Card came from tableau (GC)");
                Tableau* from = card->cardTableau;
                // Not recorded yet: whether a closed card was uncovered is known only after the
                // source column has lost this one.
                GameMove move = ValidMove(card, from, CardStatus::Tableau, false);
                if (from)
                    from->TakeCard();
                to->AddCard(card, false);
                SetWasCardClosed(move, from);
                if (undoController)
                    undoController->AddMove(move);
                break;
            }
            case CardStatus::Stock: {
                Debug("Card came from Stock (GC)");
                ValidMove(card, stock, CardStatus::Stock, true);
                if (stock)
                    stock->TakeCard();
                // The card leaves its old pile before it joins the new one, in all three cases.
                to->AddCard(card, false);
                break;
            }
            case CardStatus::Deck:
                // Continues the loop over the touched cards, not the switch, so no sound is played
                // and no success reported.
                continue;
        }
        PlayGoodMove(card);
        return true;
    }
    Debug("Can't place card (GC)");
    return false;
}

bool GameController::FoundationPlacement(Card* card) {
    Foundation* foundation = card->GetFoundation();
    if (!foundation) {
        Debug("No foundation found (GC)");
        return false;
    }
    // CanAdd also refuses a card with others on top, so a run of cards can't go to a foundation in
    // one drop.
    if (!foundation->CanAdd(card) || card->cardStatus == CardStatus::Foundation ||
        card->cardStatus == CardStatus::Deck) {
        Debug("Foundation palcement failed (GC)");
        return false;
    }
    // Read before AddCard, which sets the status to Foundation; the branches below need to know
    // where the card came from.
    const CardStatus oldStatus = card->cardStatus;
    Tableau* fromColumn = card->cardTableau;
    foundation->AddCard(card, false);
    Debug("Card placed on foundation: " + std::string(SuitName(foundation->suit)) + " (GC)");
    if (oldStatus == CardStatus::Tableau) {
        // AddCard has already cut the link to the card below, so ValidMove marks wasCardClosed as
        // true for every column card here. SetWasCardClosed replaces that with the real answer
        // before the move is recorded.
        GameMove move = ValidMove(card, fromColumn, CardStatus::Tableau, false);
        if (fromColumn)
            fromColumn->TakeCard();
        SetWasCardClosed(move, fromColumn);
        if (undoController)
            undoController->AddMove(move);
    } else {
        // Only stock cards get here, as Foundation and Deck were turned away above.
        ValidMove(card, stock, CardStatus::Stock, true);
        if (stock)
            stock->TakeCard();
    }
    if (gameParams)
        AudioManager::PlayOneShot(gameParams->goodMoveFoundation);
    return true;
}

bool GameController::KingPlacement(Card* card) {
    Debug("Attempting to place a king (GC)");
    if (card->number != 12) {
        Debug("Not a king (GC)");
        return false;
    }
    engine::SceneObject* columnObject = card->GetTableau();
    // A missing object and an object without a Tableau both end as a failed placement.
    Tableau* to = columnObject ? columnObject->GetComponent<Tableau>() : nullptr;
    if (!to) {
        Debug("King placement failed (GC)");
        return false;
    }
    switch (card->cardStatus) {
        case CardStatus::Foundation: {
            Foundation* from = card->cardFoundation;
            if (from)
                from->TakeCard();
            to->AddCard(card, false);
            GameMove move = ValidMove(card, from, CardStatus::Foundation, false);
            // A king from a foundation uncovers no column card, so undo has nothing to close.
            move.wasCardClosed = false;
            if (undoController)
                undoController->AddMove(move);
            break;
        }
        case CardStatus::Tableau: {
            // Read before the king joins its new column, since the record and SetWasCardClosed
            // both need the column it left.
            Tableau* from = card->cardTableau;
            if (from)
                from->TakeCard();
            to->AddCard(card, false);
            GameMove move = ValidMove(card, from, CardStatus::Tableau, false);
            // Overrides the provisional value, which looks only at whether the moved card has one
            // below it.
            SetWasCardClosed(move, from);
            if (undoController)
                undoController->AddMove(move);
            break;
        }
        case CardStatus::Stock: {
            if (stock)
                stock->TakeCard();
            to->AddCard(card, false);
            GameMove move = ValidMove(card, stock, CardStatus::Stock, false);
            move.wasCardClosed = false;
            if (undoController)
                undoController->AddMove(move);
            break;
        }
        case CardStatus::Deck:
            Debug("King placement failed (GC)");
            // Returns at once, so the sound and the burst below belong to real moves only.
            return false;
    }
    Debug("King palced success (GC)");
    PlayGoodMove(card);
    return true;
}

void GameController::DoubleClick(Card* card) {
    if (GameManager::CurrentGameState != GameState::Playing || !card)
        return;
    engine::Log::Info("Double Click: " + card->object().name());
    if (card->cardOnTop || !card->isOpen) {
        // InvalidMove sends back only dragCard, which may be unset or another card, so the clicked
        // card is restored here first.
        card->RestorePosition(false);
        InvalidMove();
        return;
    }
    Foundation* foundation = nullptr;
    int matches = 0;
    // Exactly one foundation must carry the suit; with none or several, an error is logged and
    // nothing moves.
    for (Foundation* f : foundations) {
        if (f && f->suit == card->suit) {
            foundation = f;
            ++matches;
        }
    }
    if (matches != 1) {
        engine::Log::Error(std::string("None or multiple foundations found :\n") +
                           (matches == 0 ? "Sequence contains no matching element"
                                         : "Sequence contains more than one matching element"));
        return;
    }
    // Checked before the card leaves its pile: if AddCard refused it afterwards, the card would
    // belong to no pile. It also stops a card already on top of its foundation, as number 4 can't
    // follow number 4.
    if (!foundation->CanAdd(card)) {
        card->RestorePosition(false);
        InvalidMove();
        return;
    }
    if (card->cardStatus == CardStatus::Tableau) {
        Tableau* from = card->cardTableau;
        // Unlike FoundationPlacement, this takes the card out of its source first and adds it to
        // the foundation last.
        GameMove move = ValidMove(card, from, CardStatus::Tableau, false);
        if (from)
            from->TakeCard();
        SetWasCardClosed(move, from);
        if (undoController)
            undoController->AddMove(move);
    } else if (card->cardStatus == CardStatus::Stock) {
        ValidMove(card, stock, CardStatus::Stock, true);
        if (stock)
            stock->TakeCard();
    }
    if (gameParams)
        AudioManager::PlayOneShot(gameParams->goodMoveFoundation);
    // Animated, so the card stays closed until it lands, while the stack already counts it.
    foundation->AddCard(card, true);
    if (dragCard == card)
        dragCard = nullptr;  // its release must not fly it back
    OnMoveCompleted.Invoke();
}
