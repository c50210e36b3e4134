#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "table/IGameSection.h"
#include "ui/viewport/ViewportHandler.h"

namespace engine {
class TriggerArea;
}
struct TableauParameters;

// One of the seven columns: face-down cards below, a run of open cards on top, laid out downwards from
// the column's own position.
class Tableau : public engine::Component, public IGameSection {
  public:
    std::int32_t index = 0;
    engine::TriggerArea* columnTrigger = nullptr;  // enabled exactly while the column is empty
    const TableauParameters* tableauParam = nullptr;
    std::int32_t cardCount = 0;
    std::vector<Card*> cardStack;  // bottom first
    ViewportHandler* viewport =
        nullptr;  // its completed orientation change re-lays the column; the instance when unset

    engine::Vec3 GetCardPostion(int i) const;
    bool AddCard(Card* card, bool animate) override;
    Card* TakeCard() override;
    void ResetSelf() override;
    void RepositionCards();

    Card* TopCard() const { return cardStack.empty() ? nullptr : cardStack.back(); }
    float cardPositionOffset() const { return _cardPositionOffset; }
    // Column height of the current orientation (set by the orientation re-lay).
    void SetCardPositionOffset(float offset) { _cardPositionOffset = offset; }

    // The column re-lay after a turn: two frames later the column takes the height of the orientation
    // and, except for the run started before the column's first frame, lays its cards out again at once
    // (their running tweens stopped).
    engine::Routine DelayedChange(ViewportHandler::OrientationEnum orientation);
    void OnOrientationChangeCompleted(ViewportHandler::OrientationEnum orientation);
    // The first re-lay (started before the column's first frame) has not run yet.
    bool firstLaunch() const { return _firstLaunch; }

    void OnCreate() override;
    void OnStart() override;

  private:
    void SetTriggerEnabled(bool enabled);

    float _cardPositionOffset = 0;
    bool _recursiveAdd = false;
    bool _firstLaunch = true;
    engine::ScopedSubscription _orientationCompleted;
};
