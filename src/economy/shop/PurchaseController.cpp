/*
 * Sells coins and credits them to the saved player record. A pack's button leads through BuyPack
 * to the purchase manager, whose static OnPurchase event comes back to FinishPurchase; a rewarded
 * video answers through a callback instead. Both paths end in AddCoins, which saves, refreshes the
 * counter and starts the coin flights. Subscriptions and tweens refer to this object, so OnDestroy
 * has to release them.
 */
#include "economy/shop/PurchaseController.h"

#include <algorithm>
#include <limits>

#include "economy/CoinVFX.h"
#include "economy/CoinsUI.h"
#include "economy/shop/IRewardedVideo.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/UiLayer.h"
#include "player/SaveController.h"
#include "services/purchasing/PurchaseManager.h"
#include "ui/state/GameManager.h"

using NEB::Services::Purchasing::PurchaseManager;

namespace {
void Alert(const char* term) {
    if (GameManager* gm = GameManager::Instance(); gm && gm->alertPopup)
        gm->alertPopup->ShowAlertTerm(term);
}
}  // namespace

// A true result means the coins have already left the record in memory, so the caller must hand
// over the goods and save. With 250 coins, an amount of 200 leaves 50 and 300 is refused.
bool PurchaseController::CanPurchase(std::int32_t amount) {
    SaveController* save = SaveController::Instance();
    if (!save || save->playerData.coins < amount)
        return false;
    save->playerData.coins -= amount;
    return true;
}

void PurchaseController::OnCreate() {
    _subscriptions += PurchaseManager::OnPurchase.SubscribeScoped(
        [this](bool completed, const std::string& id) { FinishPurchase(completed, id); });
    _subscriptions += PurchaseManager::OnRestorePurchases.SubscribeScoped(
        [this](bool completed) { RestorePurchasesCompleted(completed); });
}

void PurchaseController::OnDestroy() {
    // The manager's events are static; a scene that goes must not leave this handler behind.
    _subscriptions.Clear();
    // The spin loops without end and the fade's completion uses this object, so both must stop
    // with it.
    loadingTween.Kill();
    _fade.Kill();
}

void PurchaseController::OnStart() {
    for (const CoinPack& pack : packs) {
        // Each handler keeps its own copy of the pack: a later change to packs reaches the lookup
        // in FinishPurchase but not the button.
        if (pack.button)
            _subscriptions += pack.button->onClick.SubscribeScoped([this, pack] { BuyPack(pack); });
    }
    if (freePack.button)
        _subscriptions += freePack.button->onClick.SubscribeScoped([this] { GetFreeCoins(); });
    if (loadingIndicator) {
        // Incremental loops go on from where the last one ended, so with the default 0.5 seconds
        // per quarter turn a full turn takes 2 seconds. The tween is built once and paused;
        // showing the overlay only resumes it.
        loadingTween = engine::Tweens::LocalRotate(*loadingIndicator, {0, 0, -90}, rotationDuration)
                           .SetEase(engine::Ease::Linear)
                           .SetLoops(-1, engine::LoopType::Incremental);
        loadingTween.Pause();
    }
}

void PurchaseController::BuyPack(const CoinPack& pack) {
    OnPurchaseStart.Invoke();
    if (manager)
        manager->BuyProduct(pack.id);
    // No fade: the overlay keeps the opacity its group has now.
    if (loadingCanvas)
        loadingCanvas->SetEnabled(true);
    loadingTween.Play();
}

bool PurchaseController::loadingShown() const {
    return loadingCanvas && loadingCanvas->enabled();
}

void PurchaseController::ShowLoading(bool show) {
    // A hide still fading would go on lowering the alpha and then switch off the layer that is
    // being shown.
    _fade.Kill();
    if (show) {
        if (loadingCanvas)
            loadingCanvas->SetEnabled(true);
        if (loadingCanvasGroup) {
            loadingCanvasGroup->alpha = 0;
            _fade = engine::Tweens::Fade(*loadingCanvasGroup, 1, fadeParameters.duration)
                        .SetEase(fadeParameters.ease);
        }
        loadingTween.Play();
        return;
    }
    // Without a group there is nothing to fade, so the overlay closes at once.
    if (!loadingCanvasGroup) {
        loadingTween.Pause();
        if (loadingCanvas)
            loadingCanvas->SetEnabled(false);
        return;
    }
    // The layer stays enabled until the fade ends, so loadingShown() remains true for that time.
    _fade = engine::Tweens::Fade(*loadingCanvasGroup, 0, fadeParameters.duration)
                .SetEase(fadeParameters.ease)
                .OnComplete([this] {
                    loadingTween.Pause();
                    if (loadingCanvas)
                        loadingCanvas->SetEnabled(false);
                });
}

void PurchaseController::AddCoins(std::int32_t amount) {
    SaveController* save = SaveController::Instance();
    if (!save)
        return;
    // Added in 64 bits because the 32-bit sum could overflow: 2147483600 + 100 is clamped to
    // 2147483647 instead of wrapping to a negative balance.
    const std::int64_t sum = std::int64_t{save->playerData.coins} + amount;
    save->playerData.coins = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        sum, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    save->SaveData(true);
    if (coins)
        coins->UpdateUI(save->playerData.coins);
    StartRoutine(CoinEffect(amount));
}

engine::Routine PurchaseController::CoinEffect(std::int32_t amount) {
    // The number of flying coins is only for show: 300 sends three, at 0, 0.3 and 0.6 seconds, 100
    // sends two, and other amounts send one. The balance has been credited before the first one
    // flies.
    const int count = amount == 300 ? 3 : amount == 100 ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        if (coinVFX)
            coinVFX->AnimateCoin(nullptr);
        co_await engine::WaitSeconds{CoinFlightGap};
    }
}

void PurchaseController::FinishPurchase(bool completed, const std::string& id) {
    OnPurchaseComplete.Invoke();
    // The overlay goes on success and failure alike, before either alert.
    ShowLoading(false);
    if (!completed) {
        Alert("Alert/PurchFailed");
        return;
    }
    // The event carries only a product id, so the amount to credit comes from the pack with the
    // same id; with duplicates the first one counts.
    const auto pack = std::find_if(packs.begin(), packs.end(), [&](const CoinPack& p) { return p.id == id; });
    if (pack == packs.end()) {
        // The store delivered a product no pack sells: nothing to credit.
        engine::Log::Error("[PurchaseController] delivered product " + id +
                           " matches no coin pack; no coins credited");
    } else {
        AddCoins(pack->coinsAmount);
    }
    Alert("Alert/PurchCompleted");
}

void PurchaseController::GetFreeCoins() {
    OnFreeCoinsTry.Invoke();
    if (!adsManager) {
        engine::Log::Info("Rewarded failed: no ads in this game");
        return;
    }
    adsManager->ShowRewardedVideo(
        [this](bool watched) {
            // Coins and the completion event depend on this flag; a video that was shown but not
            // watched gives neither.
            if (!watched)
                return;
            AddCoins(freePack.coinsAmount);
            OnFreeCoinsComplete.Invoke();
        },
        [](const std::string& reason) { engine::Log::Info("Rewarded failed: " + reason); });
}

void PurchaseController::RestorePurchases() {
    if (manager) {
        if (!PurchaseManager::IsInitialized()) {
            // The store would never answer: answer as a failed restore, so the overlay goes.
            manager->RestorePurchases();
            ShowLoading(true);
            RestorePurchasesCompleted(false);
            return;
        }
        manager->RestorePurchases();
    }
    // An answer that arrives during the request still waits RestoreAlertDelay before it hides the
    // overlay, so it cannot do so ahead of this line.
    ShowLoading(true);
}

void PurchaseController::RestorePurchasesCompleted(bool completed) {
    engine::Log::Info(completed ? "RestorePurchases: success!" : "RestorePurchases: fail!");
    StartRoutine(RestoreAlert(completed ? "Alert/Restore" : "Alert/RestoreFail"));
}

// The term is taken by value so that the coroutine holds its own copy across the wait.
engine::Routine PurchaseController::RestoreAlert(std::string term) {
    co_await engine::WaitSeconds{RestoreAlertDelay};
    Alert(term.c_str());
    ShowLoading(false);
}
