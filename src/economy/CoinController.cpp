/*
 * Turns cards landing on or leaving the foundations into coin changes in the save controller and
 * refreshes the counter. Both handlers look the save controller up anew and give up with a warning
 * when there is none. A gain is credited at once but reaches the counter through the coin
 * animation's callback, while a loss is shown immediately.
 */
#include "economy/CoinController.h"

#include "economy/CoinVFX.h"
#include "economy/CoinsUI.h"
#include "engine/core/Log.h"
#include "player/SaveController.h"
#include "table/Foundation.h"
#include "table/GameController.h"

namespace {

SaveController* Save() {
    SaveController* save = SaveController::Instance();
    if (!save)
        engine::Log::Warning("CoinController: no save controller, the coin is not counted");
    return save;
}

}  // namespace

void CoinController::OnCreate() {
    // Dropping the old subscriptions first keeps a repeated call from paying twice for one card.
    _subscriptions.Clear();
    if (!gameController)
        return;
    for (Foundation* f : gameController->foundations) {
        if (!f)
            continue;
        _subscriptions += f->OnCardAdded.SubscribeScoped([this](Suit s) { OnCardAdded(s); });
        _subscriptions += f->OnCardRemoved.SubscribeScoped([this](Suit s) { OnCardRemoved(s); });
    }
}

void CoinController::OnStart() {
    if (coinsUI && SaveController::Instance())
        coinsUI->UpdateUI(SaveController::Instance()->playerData.coins);
}

void CoinController::OnCardAdded(Suit /*foundationSuit*/) {
    SaveController* save = Save();
    if (!save)
        return;
    save->AddCoins(1);
    // The counter follows the coin: it shows the new balance when the popped coin has spun.
    if (coinVFX && coinVFX->vfxEnabled) {
        CoinsUI* ui = coinsUI;
        // The balance is read when the callback runs, not when the card lands: if three cards land
        // before that, the counter jumps by all three coins.
        coinVFX->AnimateCoin([ui] {
            if (ui && SaveController::Instance())
                ui->UpdateUI(SaveController::Instance()->playerData.coins);
        });
    }
}

void CoinController::OnCardRemoved(Suit /*foundationSuit*/) {
    SaveController* save = Save();
    if (!save)
        return;
    const int balance = save->AddCoins(-1);
    if (coinsUI)
        coinsUI->UpdateUI(balance);
}
