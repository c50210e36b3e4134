#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "table/CardTypes.h"

class GameController;
class CoinVFX;
class CoinsUI;

// The table's coin rule: every card landing on a foundation pays one coin (saved at once, with the coin
// pop), every card taken off one takes a coin back. The balance lives in the player record of
// SaveController::Instance().
class CoinController : public engine::Component {
  public:
    GameController* gameController = nullptr;
    CoinVFX* coinVFX = nullptr;
    CoinsUI* coinsUI = nullptr;

    void OnCardAdded(Suit foundationSuit);
    void OnCardRemoved(Suit foundationSuit);

    // Subscribes to the game controller's four foundations.
    void OnCreate() override;
    // Shows the stored balance.
    void OnStart() override;

  private:
    engine::SubscriptionSet _subscriptions;
};
