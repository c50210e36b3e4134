#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "table/IGameSection.h"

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

    engine::Vec3 GetCardPostion(int i) const;
    bool AddCard(Card* card, bool animate) override;
    Card* TakeCard() override;
    void ResetSelf() override;
    void RepositionCards();

    Card* TopCard() const { return cardStack.empty() ? nullptr : cardStack.back(); }
    float cardPositionOffset() const { return _cardPositionOffset; }
    // Column height of the current orientation (set by the orientation re-lay).
    void SetCardPositionOffset(float offset) { _cardPositionOffset = offset; }

    void OnCreate() override;

  private:
    void SetTriggerEnabled(bool enabled);

    float _cardPositionOffset = 0;
    bool _recursiveAdd = false;
};
