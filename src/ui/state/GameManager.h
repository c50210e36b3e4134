#pragma once

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "ui/state/GameState.h"
#include "ui/state/IAlertPopup.h"

class GameController;

// The process-wide game state: the one switch between Playing and Idle, and the single instance other
// parts reach the alert popup through. It sits below every subsystem, so the table, the popups, the shop
// and the services all read and set the same state. A second GameManager in the scene removes its object.
class GameManager : public engine::Component, public engine::SingleInstance<GameManager> {
  public:
    static inline GameState CurrentGameState = GameState::Idle;

    GameController* gameController = nullptr;  // not read through the manager
    IAlertPopup* alertPopup = nullptr;

    ~GameManager() override { Release(this); }
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    void RemoveDuplicate();
    bool _duplicate = false;
};
