/*
 * Connects game objects to analytics: OnStart subscribes static handlers to whichever sources are
 * set, and each handler sends its event through the Analytics facade. The handlers use only their
 * arguments and, for the orientation, the viewport singleton, so one function can serve several
 * sources. The subscriptions are held in _subscriptions.
 */
#include "services/analytics/game/GameAnalytics.h"

#include "economy/shop/PurchaseController.h"
#include "economy/shop/ShopSkin.h"

#include "services/analytics/Analytics.h"
#include "table/GameController.h"
#include "table/HintController.h"
#include "table/ProgressManager.h"
#include "table/UndoController.h"
#include "ui/menu/StartScreen.h"
#include "ui/viewport/ViewportHandler.h"

using NEB::Services::Analytics;

void GameAnalytics::OnStart() {
    if (analyticsEnabled)
        SubscribeAnalytics();
}

// Each source is optional, and one left null just means its events are not reported. Nothing here
// checks for earlier subscriptions, so a second call would register the handlers again.
void GameAnalytics::SubscribeAnalytics() {
    if (gameController)
        _subscriptions += gameController->OnGameStarted.SubscribeScoped(&GameAnalytics::OnGameStarted);
    if (startScreen)
        _subscriptions +=
            startScreen->OnGameContinuePressed.SubscribeScoped(&GameAnalytics::OnGameContinuePressed);
    if (gameController)
        _subscriptions += gameController->OnGameContinued.SubscribeScoped(&GameAnalytics::OnGameContinued);
    if (progress)
        _subscriptions += progress->OnGameWon.SubscribeScoped(&GameAnalytics::OnGameWon);
    // All pages share the same two handlers; the skin name in the event, not the page, tells a
    // wall from a deck.
    for (ShopSkin* page : skinTypes) {
        if (!page)
            continue;
        _subscriptions += page->OnSkinUsed.SubscribeScoped(&GameAnalytics::OnSkinUsed);
        _subscriptions += page->OnSkinPurchased.SubscribeScoped(&GameAnalytics::OnSkinPurchased);
    }
    if (hintController)
        _subscriptions += hintController->OnHintUsed.SubscribeScoped(&GameAnalytics::OnHintUsed);
    if (undoController)
        _subscriptions += undoController->OnUndoPressed.SubscribeScoped(&GameAnalytics::OnUndoPressed);
    if (purchaseController) {
        _subscriptions += purchaseController->OnFreeCoinsTry.SubscribeScoped(&GameAnalytics::OnFreeCoinsTry);
        _subscriptions +=
            purchaseController->OnFreeCoinsComplete.SubscribeScoped(&GameAnalytics::OnFreeCoinsComplete);
    }
}

void GameAnalytics::OnGameStarted() {
    Analytics::SendEvent("game_start");
    const ViewportHandler* viewport = ViewportHandler::Instance();
    // Without a viewport the orientation is reported as portrait, so each game start still sends
    // both events.
    const auto orientation =
        viewport ? viewport->CurrentOrientation() : ViewportHandler::OrientationEnum::Portrait;
    Analytics::SendEvent("orientation", "current_orientation", ToString(orientation));
}

void GameAnalytics::OnGameContinuePressed() {
    // The press itself is reported as a cancelled start; "game_continue" is sent separately, when
    // the game controller raises OnGameContinued.
    Analytics::SendEvent("game_start_cancel");
}

void GameAnalytics::OnGameContinued() {
    Analytics::SendEvent("game_continue");
}

void GameAnalytics::OnGameWon() {
    Analytics::SendEvent("game_won");
}

void GameAnalytics::OnSkinUsed(const std::string& skinName, int /*price*/) {
    // The name alone picks the parameter, and the match is case-sensitive: "BlueWall" goes out
    // under "wall_skin", while "Bluewall" or "Blue" goes out under "deck_skin".
    Analytics::SendEvent("skin", skinName.find("Wall") != std::string::npos ? "wall_skin" : "deck_skin",
                         skinName);
}

void GameAnalytics::OnSkinPurchased(const std::string& skinName, int price) {
    // A purchase is reported as coins spent on an item named after the skin, so 500 coins for
    // "Blue" gives item "Blue", currency "coins", amount 500.
    Analytics::SendVirtualCurrencySpend(skinName, "coins", static_cast<float>(price));
}

void GameAnalytics::OnHintUsed() {
    Analytics::SendEvent("power_up_hint_used");
}

void GameAnalytics::OnUndoPressed() {
    Analytics::SendEvent("power_up_undo_used");
}

void GameAnalytics::OnFreeCoinsTry() {
    Analytics::SendEvent("shop_watch_ad_start");
}

void GameAnalytics::OnFreeCoinsComplete() {
    Analytics::SendEvent("shop_watch_ad_success");
}
