#include "table/UndoController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/SpriteLayers.h"
#include "table/Stock.h"
#include "table/TableTweens.h"
#include "table/Tableau.h"
#include "ui/audio/AudioManager.h"

namespace {

// The card and the open cards lying on it, bottom first.
std::vector<Card*> RunFrom(Card* card) {
    std::vector<Card*> run;
    for (Card* c = card; c; c = c->cardOnTop)
        run.push_back(c);
    return run;
}

// Ends whatever the card was doing (a flight home, a fly-back, a half-finished turn) so the pile it goes
// back to can place it: a flight cut short would otherwise keep the card unplayable on the overlay
// layer, or carry it on to its old target after undo has put it back.
void Settle(Card* card) {
    TableTweens::Kill(card->object());
    card->transform().SetLocalEulerAngles({0, 0, 0});
    card->SetSortingLayer(SpriteLayers::CardLayer);
    card->ShowFace();
    card->isOpen = true;
}

}  // namespace

void UndoController::OnStart() {
    BindButton();
}

void UndoController::BindButton() {
    _buttonClick =
        undoButton ? undoButton->onClick.SubscribeScoped([this] { Undo(); }) : engine::ScopedSubscription{};
    UpdateButtonVisual();
}

void UndoController::AddMove(const GameMove& move) {
    _gameMoves.push_back(move);
    if (undoButton && !undoButton->interactable())
        UpdateButtonVisual();
}

void UndoController::UpdateButtonVisual() {
    if (undoButton)
        undoButton->SetInteractable(!_gameMoves.empty());
}

void UndoController::ResetSelf() {
    _gameMoves.clear();
    UpdateButtonVisual();
}

void UndoController::Undo() {
    engine::Log::Info("Undo pressed;");
    if (_gameMoves.empty()) {
        engine::Log::Info("Undo: no saved moves;");
        return;
    }
    const GameMove move = _gameMoves.back();
    _gameMoves.pop_back();
    if (move.moveType == MoveType::Stock) {
        if (gameController && gameController->stock)
            gameController->stock->UndoMove(move);
    } else {
        UndoCardMove(move);
    }
    AudioManager::PlayOneShot(undoSFX);
    OnUndoPressed.Invoke();
    UpdateButtonVisual();
}

void UndoController::UndoCardMove(const GameMove& move) {
    Card* card = move.cardMoveData.card;
    IGameSection* source = move.cardMoveData.oldCardSection;
    if (!card || !source)
        return;
    for (Card* c : RunFrom(card))
        Settle(c);

    // Off the pile it lies on now. For a run this pops the column's top card; the other pops happen
    // while the run is added back.
    if (card->cardStatus == CardStatus::Foundation && card->cardFoundation) {
        card->cardFoundation->TakeCard();
    } else if (card->cardStatus == CardStatus::Tableau && card->cardTableau) {
        card->cardTableau->TakeCard();
    }

    auto* column = dynamic_cast<Tableau*>(source);
    if (column && move.wasCardClosed) {
        engine::Log::Info("card was closed");
        if (Card* turned = column->TopCard()) {
            // The move had turned this card up; it goes face down again, its turn stopped if still running.
            TableTweens::Kill(turned->object());
            turned->transform().SetLocalEulerAngles({0, 0, 0});
            turned->Close();
            column->AddCard(card, false);
            // A card lying on a face-down card is not linked to it.
            turned->cardOnTop = nullptr;
            card->cardBelow = nullptr;
        } else {
            column->AddCard(card, false);
        }
        column->RepositionCards();
        return;
    }
    // Back on the waste as its playable top (the source of a FromStock record is the stock), into the
    // column, or onto the foundation (which raises OnCardAdded).
    source->AddCard(card, false);
    if (column)
        column->RepositionCards();
}
