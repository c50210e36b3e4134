#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/shop/PurchaseController.h"
#include "scene/ShopSkins.h"
#include "services/purchasing/PurchaseData.h"

namespace engine {
class Button;
class Image;
class PagedScrollView;
class Runtime;
class Scene;
class ScrollView;
class Text;
class UiLayer;
}  // namespace engine
namespace NEB::Services::Purchasing {
class PurchaseManager;
}
namespace sdk::purchasing {
class SimulatedStore;
}
namespace Shop {
class ScrollArrowSection;
}
class CardSpriteSetter;
class CoinsUI;
class CoinVFX;
class IRewardedVideo;
class ShopCard;
class ShopPopup;
class ShopSection;
class ShopWall;
class Underlay;
class WallChanger;
struct PopupParameters;

// Every scene input of the shop, the coin store and the app store.
struct ShopUiSettings {
    int sortingLayer = 0;
    int shopOrder = 80;     // over the menu (60), under the popups' underlay (90) and the alert (120)
    int loadingOrder = 85;  // over the shop
    int storeDialogOrder = 110;
    std::string termsOfServiceURL = "https://www.nebgames.com/solitaire/terms";
    std::string privacyPolicyURL = "https://www.nebgames.com/solitaire/privacy";
    float rotationDuration = 0.5f;
    TweenParameters loadingFade{0.25f, engine::Ease::OutQuad};
    std::int32_t freeCoins = 25;
    // The products: identifiers in the game and per store, and what the desktop store sells them for.
    struct PackOffer {
        std::string id, googlePlayId, appStoreId;
        std::int32_t coins;
        double price;
        std::string priceText;
    };
    std::vector<PackOffer> offers = {
        {"coins_100", "com.neb.solitaire.coins100", "com.neb.solitaire.ios.coins100", 100, 0.99, "0,99 €"},
        {"coins_300", "com.neb.solitaire.coins300", "com.neb.solitaire.ios.coins300", 300, 2.49, "2,49 €"},
        {"coins_1000", "com.neb.solitaire.coins1000", "com.neb.solitaire.ios.coins1000", 1000, 6.99,
         "6,99 €"},
    };
};

namespace art {
class ArtLoader;
}

struct ShopUiInputs {
    engine::Runtime* runtime = nullptr;
    const PopupParameters* popupParams = nullptr;
    Underlay* underlay = nullptr;  // the menu's: the shop opens from the menu
    CoinsUI* coinsUI = nullptr;
    CoinVFX* coinVFX = nullptr;
    CardSpriteSetter* cardSpriteSetter = nullptr;
    const DeckSkin* classicDeck = nullptr;
    engine::Image* background = nullptr;  // the table background, and the overlay image over it
    engine::Image* backgroundOverlay = nullptr;
    engine::SpriteRef coin;
    art::ArtLoader* art = nullptr;  // makes the skins' pictures (see MakeShopSkins); none: drawn at once
    IRewardedVideo* rewardedVideo = nullptr;
};

struct ShopUiObjects {
    ShopPopup* popup = nullptr;
    engine::UiLayer* canvas = nullptr;
    engine::PagedScrollView* pager = nullptr;
    std::vector<ShopSection*> sections;  // Coins, Cards, Walls
    std::vector<engine::Button*> tabs;   // likewise
    ShopCard* cards = nullptr;
    ShopWall* walls = nullptr;
    std::vector<engine::ScrollView*> lists;         // Coins, Cards, Walls
    std::vector<Shop::ScrollArrowSection*> arrows;  // Cards, Walls
    WallChanger* wallChanger = nullptr;
    PurchaseController* purchaseController = nullptr;
    std::vector<engine::Text*> packPrices;  // by pack
    engine::Button* freeCoins = nullptr;
    engine::Button* restore = nullptr;
    engine::Button* close = nullptr;
    engine::Button* terms = nullptr;
    engine::Button* privacy = nullptr;
    engine::UiLayer* loadingCanvas = nullptr;
    NEB::Services::Purchasing::PurchaseManager* purchaseManager = nullptr;
    sdk::purchasing::SimulatedStore* store = nullptr;
    const NEB::Services::Purchasing::PurchaseData* purchaseData = nullptr;
    const ShopSkinSet* skins = nullptr;
};

ShopUiObjects BuildShopUi(engine::Scene& scene, const ShopUiInputs& inputs,
                          const ShopUiSettings& settings = {});

namespace MenuScreens {
struct Objects;
}
// The menu opens the shop: its shop and coin-shop buttons join both configurations.
void ConnectShopToMenu(const ShopUiObjects& shop, MenuScreens::Objects& screens);

struct AdsObjects;
// The coin store's free pack shows the ads manager's rewarded video, and the ad policy follows the coin
// store's purchases (no foreground ad while one runs).
void ConnectShopToAds(const ShopUiObjects& shop, const AdsObjects& ads);

// The "shop" and "store" fields of the state line, and the shop's buttons.
nlohmann::json ShopUiState(const ShopUiObjects& shop);
