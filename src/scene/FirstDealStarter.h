#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"

class GameController;
class ViewportHandler;

// Deals the first game right after launch, once the table has settled: the viewport's launch
// orientation events move the table to its spot one frame after the completion and re-lay the
// columns two frames after it, and a deal started before that would fly its cards to places that are
// about to move. Every completion before the deal starts the wait again. Without a viewport the deal
// starts before the first frame's updates.
class FirstDealStarter : public engine::Component {
  public:
    static constexpr int kSettleFrames = 3;  // frames after the launch completion

    GameController* gameController = nullptr;
    ViewportHandler* viewport = nullptr;  // the instance when unset

    bool dealt() const { return _dealt; }

    void OnStart() override;

  private:
    engine::Routine DealAfterSettling();
    void Deal();

    bool _dealt = false;
    engine::ScopedSubscription _completed;
    engine::RoutineHandle _wait;
};
