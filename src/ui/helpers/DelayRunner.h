#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "engine/routine/Routine.h"

// Runs an action after a delay of game time, on the scene's one DelayRunner. A second DelayRunner
// removes its object.
class DelayRunner : public engine::Component, public engine::SingleInstance<DelayRunner> {
  public:
    // Waits `delay` seconds of game time (one frame when it is 0 or less) on Instance() and then calls
    // the action, if one is given. Without an instance nothing runs (a warning says so). The wait stops
    // with the runner's object (deactivated or destroyed).
    static engine::RoutineHandle RunAfterDelay(float delay, std::function<void()> afterDelayAction);

    ~DelayRunner() override { Release(this); }
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override { Release(this); }

  private:
    engine::Routine Run(float delay, std::function<void()> action);
    bool _duplicate = false;
};
