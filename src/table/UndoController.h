#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "table/GameMove.h"
#include "table/TableParameters.h"

namespace engine {
class Button;
}
class GameController;
class Card;

// Keeps the list of recorded moves, oldest first, and takes back the newest one when the undo button is
// pressed, any number of times until the list is empty. The game controller and the stock add to it;
// every deal and the automatic finish clear it. The button is interactable exactly while there is
// something to take back.
class UndoController : public engine::Component {
  public:
    engine::Event<> OnUndoPressed;  // after every undo that took back a record, after its sound
    GameController* gameController = nullptr;
    engine::Button* undoButton = nullptr;
    SoundClip undoSFX;

    // Binds undoButton's click to Undo() (again, after the button was changed) and updates its look.
    // Runs before the first frame; call it when the button is set later.
    void BindButton();
    void AddMove(const GameMove& move);
    void UpdateButtonVisual();
    void ResetSelf();
    void Undo();

    const std::vector<GameMove>& GetMoves() const { return _gameMoves; }
    int undoCount() const { return static_cast<int>(_gameMoves.size()); }
    bool CanUndo() const { return !_gameMoves.empty(); }

    void OnStart() override;

  private:
    void UndoCardMove(const GameMove& move);

    std::vector<GameMove> _gameMoves;
    engine::ScopedSubscription _buttonClick;
};
