#pragma once

#include <map>
#include <string>
#include <vector>

#include "economy/shop/ShopMenu.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "ui/popups/base/GamePopup.h"

namespace engine {
class Button;
class Image;
class PagedScrollView;
class SceneObject;
}  // namespace engine
class PurchaseController;
class ShopSection;
class Underlay;

// The shop: three pages side by side in a pager (coins, decks, table backgrounds) with a tab each, a
// header whose picture follows the page, and a bottom strip with the terms of service, the privacy
// policy and the restore button. The menu opens it; the coin button forces the coins page first.
class ShopPopup : public GamePopup {
  public:
    static constexpr float kForcedSpeed = 100;
    static constexpr float kNormalSpeed = 10;
    static constexpr float kForcedSeconds = 0.5f;

    engine::Button* hideButton = nullptr;
    PurchaseController* purchaseController = nullptr;
    std::vector<ShopSection*> sections;
    engine::PagedScrollView* pager = nullptr;
    Underlay* underlay = nullptr;
    engine::Image* headerImage = nullptr;
    engine::SpriteRef headerSideSprite;
    engine::SpriteRef headerCenterSprite;
    engine::SceneObject* bottomPart = nullptr;
    engine::Button* termsButton = nullptr;
    std::string termsOfServiceURL;
    engine::Button* policyButton = nullptr;
    std::string privacyPolicyURL;
    engine::Button* restorePurchases = nullptr;

    std::map<Shop::ShopMenu, ShopSection*> rectDict;

    void OpenPopup() override;
    void ClosePopup() override;
    void OpenMenu(Shop::ShopMenu newMenu);
    void ForceMenu(Shop::ShopMenu newMenu);
    void UpdateSection(Shop::ShopMenu newMenu);

    Shop::ShopMenu currentMenu() const { return _currentMenu; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    Shop::ShopMenu _currentMenu = Shop::ShopMenu::Coins;
    bool _wasUnderlayVisible = false;
    bool _firstOpen = true;
    engine::SubscriptionSet _subscriptions;
    engine::Tween _bottomCall;
    engine::Tween _speedCall;
};
