#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class GameController;
class ProgressManager;
class StartScreen;
class HintController;
class UndoController;
class ShopSkin;
class PurchaseController;

// Turns the game's own events into analytics events through the facade. When analyticsEnabled, it
// subscribes once before its first frame (and never unsubscribes while it lives); it keeps no state.

class GameAnalytics : public engine::Component {
  public:
    bool analyticsEnabled = true;
    GameController* gameController = nullptr;
    ProgressManager* progress = nullptr;
    StartScreen* startScreen = nullptr;
    HintController* hintController = nullptr;
    UndoController* undoController = nullptr;
    std::vector<ShopSkin*> skinTypes;  // the shop's skin pages (decks, tables)
    PurchaseController* purchaseController = nullptr;

    void OnStart() override;
    void SubscribeAnalytics();

    // The handlers, shared by all sources.
    static void OnGameStarted();
    static void OnGameContinuePressed();
    static void OnGameContinued();
    static void OnGameWon();
    static void OnSkinUsed(const std::string& skinName, int price);
    static void OnSkinPurchased(const std::string& skinName, int price);
    static void OnHintUsed();
    static void OnUndoPressed();
    static void OnFreeCoinsTry();
    static void OnFreeCoinsComplete();

  private:
    engine::SubscriptionSet _subscriptions;
};
