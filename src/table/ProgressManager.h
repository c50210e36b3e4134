#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "table/CardTypes.h"

class GameController;
class Foundation;
namespace engine {
class SceneObject;
}

// Keeps the score (cards on the foundations) and tells whether the automatic finish can be offered:
// stock and waste empty and every column card face up.
class ProgressManager : public engine::Component {
  public:
    engine::Event<> OnGameWon;
    engine::Event<> OnGameWonCompleted;
    GameController* gameController = nullptr;
    engine::SceneObject* autoCompleteParent = nullptr;  // holds the finish button; shown while offered
    std::int32_t winningAnimSkip = 3;
    std::int32_t score = 0;
    std::int32_t maxScore = 52;

    // Subscribes the score to the four foundations (the scene calls it once the references are set).
    void Bind(const std::array<Foundation*, 4>& foundations);
    void ResetSelf();
    void CheckAutoComplete();
    bool CanAutoComplete() const { return _canAutoComplete; }

    void OnCardAdded(Suit foundationSuit);
    void OnCardRemoved(Suit foundationSuit);

  private:
    void SetOffered(bool offered);

    bool _canAutoComplete = false;
    bool _soundPlayed = false;
    engine::SubscriptionSet _subscriptions;
};
