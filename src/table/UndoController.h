#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "table/GameMove.h"

class GameController;

// Keeps the list of recorded moves, oldest first. The game controller and the stock add to it; every
// deal clears it.
class UndoController : public engine::Component {
  public:
    engine::Event<> OnUndoPressed;
    GameController* gameController = nullptr;

    void AddMove(const GameMove& move);
    void ResetSelf();
    const std::vector<GameMove>& GetMoves() const { return _gameMoves; }

  private:
    std::vector<GameMove> _gameMoves;
};
