#include "table/UndoController.h"
#include "engine/core/Scene.h"

void UndoController::AddMove(const GameMove& move) {
    _gameMoves.push_back(move);
}

void UndoController::ResetSelf() {
    _gameMoves.clear();
}
