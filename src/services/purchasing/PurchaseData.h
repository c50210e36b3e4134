#pragma once

#include <string>
#include <vector>

#include "sdk/purchasing/Purchasing.h"

namespace NEB::Services::Purchasing {

// The game's products as registered with the app store, supplied by the scene. The coin packs name
// these by EditorID.
struct PurchaseData {
    struct Product {
        std::string EditorID;      // the identifier inside the game and in the store package
        std::string GooglePlayID;  // at Google Play
        std::string AppStoreID;    // at the Apple App Store
        sdk::purchasing::ProductType ProductType = sdk::purchasing::ProductType::Consumable;
    };
    std::vector<Product> products;
};

// What the purchase manager reports to analytics. The analytics facade's SendTryPurchase and
// SendPurchase fill it once the facade is in the game; without one nothing is sent.
class IPurchaseAnalytics {
  public:
    virtual ~IPurchaseAnalytics() = default;
    virtual void SendTryPurchase(const std::string& productId) = 0;
    virtual void SendPurchase(double price, const std::string& currency, const std::string& productId,
                              const std::string& receipt, const std::string& signature) = 0;
};

}  // namespace NEB::Services::Purchasing
