#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "sdk/purchasing/Purchasing.h"

namespace engine {
class Button;
class Text;
class UiLayer;
}  // namespace engine

namespace sdk::purchasing {

// How the simulated store behaves (--store).
enum class SimulatedStoreMode { Sim = 0, FailInit = 1, Decline = 2, Defer = 3 };
// "sim", "fail-init", "decline", "defer"; false for anything else.
bool ParseSimulatedStoreMode(std::string_view text, SimulatedStoreMode& out);

// The store of the desktop build: it behaves like Google Play does for the Android build and shows
// itself. It initialises a moment after it is asked, knows the products of its catalogue (made-up
// prices in one currency), and a purchase opens its purchase dialog (product, price, Buy, Cancel).
// Buy records the transaction in its ledger file (written atomically before anything is delivered)
// and delivers it through the listener's ProcessPurchase after deliveryDelay seconds; Cancel fails the
// purchase with UserCancelled. A delivery answered Complete, or confirmed later, is marked confirmed
// in the ledger and never delivered again; one that is not is delivered again at the next start (once
// initialised) and by a restore, as real stores do. Restore answers true.
//
// Modes: FailInit fails the initialisation; Decline fails every purchase after Buy with
// PaymentDeclined; Defer records the purchase, tells the deferred-purchase listener and delivers it
// deferDelay seconds later.
class SimulatedStore : public engine::Component,
                       public IPurchasing,
                       public IStoreController,
                       public IExtensionProvider,
                       public IAppleExtensions,
                       public IGooglePlayStoreExtensions {
  public:
    struct CatalogueEntry {
        std::string storeSpecificId;
        std::string title;
        double price = 0;
        std::string priceText;
    };
    struct Transaction {
        std::string id;
        std::string product;  // the game's identifier
        bool confirmed = false;
    };
    // The purchase dialog's parts (built by BuildSimulatedStoreDialog).
    struct Dialog {
        engine::UiLayer* layer = nullptr;
        engine::Text* product = nullptr;
        engine::Text* price = nullptr;
        engine::Button* buy = nullptr;
        engine::Button* cancel = nullptr;
    };

    SimulatedStore();

    SimulatedStoreMode mode = SimulatedStoreMode::Sim;
    std::vector<CatalogueEntry> catalogue;
    std::string currency = "EUR";
    float initDelay = 0.4f;
    float deliveryDelay = 0.5f;
    float deferDelay = 5;
    float restoreDelay = 0.3f;
    std::filesystem::path ledgerFile;  // empty: nothing survives the run
    Dialog dialog;

    // IPurchasing
    StandardPurchasingModule& Module() override { return _module; }
    void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) override;
    // IStoreController
    const ProductCollection& products() const override { return _products; }
    void InitiatePurchase(const Product& product) override;
    void ConfirmPendingPurchase(const Product& product) override;
    // IExtensionProvider
    IAppleExtensions* GetAppleExtensions() override { return this; }
    IGooglePlayStoreExtensions* GetGooglePlayStoreExtensions() override { return this; }
    // IAppleExtensions / IGooglePlayStoreExtensions
    void RegisterPurchaseDeferredListener(std::function<void(const Product&)> listener) override;
    void RestoreTransactions(std::function<void(bool)> onComplete) override;

    bool initialized() const { return _initialized; }
    // The product on the dialog, or null while it is closed.
    const Product* dialogProduct() const { return _dialogOpen ? &_dialogProduct : nullptr; }
    const std::vector<Transaction>& ledger() const { return _ledger; }
    int unconfirmedCount() const;

    // The dialog's buttons.
    void Buy();
    void Cancel();

    void OnCreate() override;
    void OnDestroy() override;

  private:
    engine::Routine InitializeAfterDelay();
    engine::Routine DeliverAfterDelay(std::string transactionId, float delay);
    engine::Routine FailAfterDelay(Product product, PurchaseFailureReason reason, float delay);
    engine::Routine RestoreAfterDelay(std::function<void(bool)> onComplete);
    void Deliver(const std::string& transactionId);
    void DeliverUnconfirmed();
    void ShowDialog(bool show);
    void LoadLedger();
    void SaveLedger();
    Transaction* FindTransaction(const std::string& id);

    StandardPurchasingModule _module;
    IStoreListener* _listener = nullptr;
    std::vector<ConfigurationBuilder::Entry> _configured;
    ProductCollection _products;
    std::vector<Transaction> _ledger;
    std::uint64_t _nextTransaction = 1;
    std::function<void(const Product&)> _deferredListener;
    bool _initialized = false;
    bool _initializing = false;
    bool _dialogOpen = false;
    Product _dialogProduct;
    std::vector<engine::RoutineHandle> _routines;
};

// The purchase dialog, drawn with the framework's UI on a layer of its own (off until a purchase).
SimulatedStore::Dialog BuildSimulatedStoreDialog(engine::Scene& scene, SimulatedStore& store,
                                                 int sortingLayer, int sortingOrder);

}  // namespace sdk::purchasing
