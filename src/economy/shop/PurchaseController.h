#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "table/TableParameters.h"

namespace engine {
class Button;
class GroupOpacity;
class SceneObject;
class UiLayer;
}  // namespace engine
namespace NEB::Services::Purchasing {
class PurchaseManager;
}
class CoinsUI;
class CoinVFX;
class IRewardedVideo;

// The coin store: coin packs bought with real money through the purchase manager, a free pack for a
// watched rewarded video, restoring earlier purchases, and CanPurchase, with which the skin pages pay.
// While the store works a loading overlay with a spinning indicator covers the shop.
class PurchaseController : public engine::Component {
  public:
    using PurchaseDelegate = engine::Event<>;

    struct CoinPack {
        std::string id;  // a product's EditorID in the purchase manager's PurchaseData
        std::int32_t coinsAmount = 0;
        engine::Button* button = nullptr;
    };

    PurchaseDelegate OnPurchaseStart;
    PurchaseDelegate OnPurchaseComplete;
    PurchaseDelegate OnFreeCoinsTry;
    PurchaseDelegate OnFreeCoinsComplete;

    NEB::Services::Purchasing::PurchaseManager* manager = nullptr;
    CoinsUI* coins = nullptr;
    CoinVFX* coinVFX = nullptr;
    IRewardedVideo* adsManager = nullptr;
    CoinPack freePack;
    std::vector<CoinPack> packs;
    engine::UiLayer* loadingCanvas = nullptr;
    engine::GroupOpacity* loadingCanvasGroup = nullptr;
    engine::SceneObject* loadingIndicator = nullptr;
    float rotationDuration = 0.5f;
    TweenParameters fadeParameters{0.25f, engine::Ease::OutQuad};
    engine::Tween loadingTween;

    static constexpr float CoinFlightGap = 0.3f;  // seconds between the coins of a pack
    static constexpr float RestoreAlertDelay = 2;

    // False and nothing changed when the player has fewer coins; else subtracts them (no save).
    static bool CanPurchase(std::int32_t amount);
    void RestorePurchases();
    void ShowLoading(bool show);
    bool loadingShown() const;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    void AddCoins(std::int32_t amount);
    void GetFreeCoins();
    void FinishPurchase(bool completed, const std::string& id);
    void RestorePurchasesCompleted(bool completed);
    void BuyPack(const CoinPack& pack);
    engine::Routine CoinEffect(std::int32_t amount);
    engine::Routine RestoreAlert(std::string term);

    engine::Tween _fade;
    engine::SubscriptionSet _subscriptions;
};
