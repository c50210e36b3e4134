#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class GameController;
class UndoController;
class Stock;

// The move counter: one up for every successful drop or double click and for every draw that goes
// ahead (the deal's first draw and the automatic draws included), one down for every undo. It is not
// reset between deals and no screen shows it.
class GameStats : public engine::Component {
  public:
    std::int32_t moves = 0;
    float time = 0;  // not used
    GameController* gameController = nullptr;
    UndoController* undoController = nullptr;
    Stock* stock = nullptr;
    bool statsVisible = false;  // not used

    void AddMove();
    void SubtractMove();
    void UpdateUI() {}

    void OnStart() override;

  private:
    engine::SubscriptionSet _subscriptions;
};
