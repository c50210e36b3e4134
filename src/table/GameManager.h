#pragma once

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "table/CardTypes.h"

class GameController;
class AlertPopup;

// The game's one switch between Playing and Idle, and the single instance other parts reach the alert
// popup through. A second GameManager in the scene removes its object.
class GameManager : public engine::Component, public engine::SingleInstance<GameManager> {
  public:
    static inline GameState CurrentGameState = GameState::Idle;

    GameController* gameController = nullptr;  // not read through the manager
    AlertPopup* alertPopup = nullptr;

    ~GameManager() override { Release(this); }
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    void RemoveDuplicate();
    bool _duplicate = false;
};
