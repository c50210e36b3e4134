/*
 * Keeps the count through events alone: completed moves, finished stock swaps and undo presses.
 * OnStart clears the subscription set first, so running it again does not count each move twice.
 */
#include "table/GameStats.h"

#include "engine/core/Scene.h"
#include "table/GameController.h"
#include "table/Stock.h"
#include "table/UndoController.h"

void GameStats::OnStart() {
    _subscriptions.Clear();
    if (gameController)
        _subscriptions += gameController->OnMoveCompleted.SubscribeScoped([this] { AddMove(); });
    if (stock)
        _subscriptions += stock->OnStockSwapFinished.SubscribeScoped([this] { AddMove(); });
    if (undoController)
        _subscriptions += undoController->OnUndoPressed.SubscribeScoped([this] { SubtractMove(); });
}

void GameStats::AddMove() {
    ++moves;
    UpdateUI();
}

void GameStats::SubtractMove() {
    --moves;
    UpdateUI();
}
