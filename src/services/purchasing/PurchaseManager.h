#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "sdk/purchasing/Purchasing.h"
#include "services/purchasing/PurchaseData.h"

namespace engine {
class Preferences;
}

namespace NEB::Services::Purchasing {

// Connects the game to the app store: registers the products of purchaseData when created, starts
// purchases, takes every delivered purchase and announces it, and asks the store to restore earlier
// purchases. Outcomes go out through the three static events, so the coin store needs none of the
// store's types. The store handles are static: a second manager finds the store initialised.
//
// A delivered purchase of a listed product is announced (OnPurchase true, analytics) once per
// transaction and confirmed to the store only once everything the announcement changed in the
// preferences (the credited coins) is on disk: the announcement and the mark that it was given are
// written together in one write, and the confirmation waits, frame by frame, for that write. A crash
// before the write re-delivers the purchase at the next start; a crash after it re-delivers a
// purchase whose mark is on disk, which is confirmed without a second announcement. Without
// preferences a delivery is confirmed at once. An unlisted product is logged and confirmed at once.
class PurchaseManager : public engine::Component, public sdk::purchasing::IStoreListener {
  public:
    using StoreProducts = std::vector<sdk::purchasing::Product>;
    // The preference key of the transactions announced so far (newest last, bounded).
    static constexpr const char* DeliveredKey = "iap.delivered";

    static inline PurchaseManager* instance = nullptr;
    static inline sdk::purchasing::IStoreController* _storeController = nullptr;
    static inline sdk::purchasing::IExtensionProvider* _extensionProvider = nullptr;
    static inline engine::Event<bool, const StoreProducts&> OnInitialize;
    static inline engine::Event<bool, const std::string&> OnPurchase;
    static inline engine::Event<bool> OnRestorePurchases;

    sdk::purchasing::IAppleExtensions* _appleExtensions = nullptr;
    sdk::purchasing::IGooglePlayStoreExtensions* _googlePlayExtensions = nullptr;
    sdk::purchasing::AppStore CurrentStore = sdk::purchasing::AppStore::NotSpecified;
    std::string lastBuyingProductID;
    const PurchaseData* purchaseData = nullptr;
    bool enableLog = true;

    // Scene inputs: the store package, the preferences the game's record is kept in, analytics.
    sdk::purchasing::IPurchasing* store = nullptr;
    engine::Preferences* preferences = nullptr;
    IPurchaseAnalytics* analytics = nullptr;

    ~PurchaseManager() override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void Init();
    static bool IsInitialized();
    void OnInternetConnection(bool isConnected);
    StoreProducts GetProducts() const;
    const sdk::purchasing::Product* GetProductWithID(const std::string& id) const;
    void BuyProduct(const std::string& productId);
    void RestorePurchases();

    // IStoreListener
    void OnInitialized(sdk::purchasing::IStoreController& controller,
                       sdk::purchasing::IExtensionProvider& extensions) override;
    void OnInitializeFailed(sdk::purchasing::InitializationFailureReason error) override;
    sdk::purchasing::PurchaseProcessingResult ProcessPurchase(
        const sdk::purchasing::PurchaseEventArgs& args) override;
    void OnPurchaseFailed(const sdk::purchasing::Product& product,
                          sdk::purchasing::PurchaseFailureReason p) override;

    // Deliveries announced and waiting for their write before the store is told.
    std::size_t pendingConfirmations() const { return _confirmations.size(); }

  private:
    void OnDeferred(const sdk::purchasing::Product& item);
    void OnRestorePurchasesInternal(bool result);
    void Log(const std::string& _text) const;
    void LogWarning(const std::string& _text) const;
    void LogError(const std::string& _text) const;
    bool WasDelivered(const std::string& transactionId) const;
    void MarkDelivered(const std::string& transactionId);

    struct Confirmation {
        sdk::purchasing::Product product;
        std::uint64_t version;
    };
    std::vector<Confirmation> _confirmations;
};

}  // namespace NEB::Services::Purchasing
