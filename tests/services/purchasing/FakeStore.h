/*
 * One object plays the whole store package: the entry point, the controller and both platform
 * extensions. Initialize only remembers the listener and the configured entries. The test then
 * calls FinishInit to answer, and Deliver to hand over a purchase. Both go through the stored
 * listener, so Initialize has to come first.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/purchasing/Purchasing.h"

namespace testsupport {

// A store package a test drives by hand: it records what the game asks and lets the test answer the
// initialisation, deliver purchases and fail them.
class FakeStore : public sdk::purchasing::IPurchasing,
                  public sdk::purchasing::IStoreController,
                  public sdk::purchasing::IExtensionProvider,
                  public sdk::purchasing::IAppleExtensions,
                  public sdk::purchasing::IGooglePlayStoreExtensions {
  public:
    // The two arguments are independent: choosing another store alone leaves the platform at
    // Android.
    explicit FakeStore(sdk::purchasing::AppStore store = sdk::purchasing::AppStore::GooglePlay,
                       sdk::purchasing::RuntimePlatform platform = sdk::purchasing::RuntimePlatform::Android)
        : module(store, platform) {}

    sdk::purchasing::StandardPurchasingModule module;
    sdk::purchasing::IStoreListener* listener = nullptr;
    std::vector<sdk::purchasing::ConfigurationBuilder::Entry> configured;
    int initializeCalls = 0;
    sdk::purchasing::ProductCollection collection;
    std::vector<std::string> initiated;  // product ids
    std::vector<std::string> confirmed;  // transaction ids
    // Both callbacks stay empty until the game restores purchases or registers its listener, so a
    // test can also check that neither happened.
    std::function<void(bool)> restoreDone;
    std::function<void(const sdk::purchasing::Product&)> deferred;

    sdk::purchasing::StandardPurchasingModule& Module() override { return module; }
    void Initialize(sdk::purchasing::IStoreListener& l,
                    const sdk::purchasing::ConfigurationBuilder& b) override {
        // Only the address is kept, so the listener must live as long as the test calls it. The
        // counter reveals a second initialisation.
        listener = &l;
        configured = b.products();
        ++initializeCalls;
    }
    const sdk::purchasing::ProductCollection& products() const override { return collection; }
    void InitiatePurchase(const sdk::purchasing::Product& p) override {
        initiated.push_back(p.definition.id);
    }
    void ConfirmPendingPurchase(const sdk::purchasing::Product& p) override {
        confirmed.push_back(p.transactionID);
    }
    IAppleExtensions* GetAppleExtensions() override { return this; }
    IGooglePlayStoreExtensions* GetGooglePlayStoreExtensions() override { return this; }
    void RegisterPurchaseDeferredListener(std::function<void(const sdk::purchasing::Product&)> l) override {
        deferred = std::move(l);
    }
    void RestoreTransactions(std::function<void(bool)> done) override { restoreDone = std::move(done); }

    // Answers the initialisation with one product per configured entry, priced in EUR.
    void FinishInit(double price = 0.99) {
        // Answering again replaces the products instead of doubling them.
        collection.all.clear();
        for (const auto& e : configured) {
            sdk::purchasing::Product p;
            // The store's id differs from the game's, coins_100.store against coins_100, so mixing
            // them up would show.
            p.definition = {e.id, e.id + ".store", e.type};
            p.metadata = {price, "EUR", "0,99 €", e.id};
            p.availableToPurchase = true;
            collection.all.push_back(p);
        }
        listener->OnInitialized(*this, *this);
    }
    sdk::purchasing::PurchaseProcessingResult Deliver(const std::string& id, const std::string& transaction) {
        sdk::purchasing::Product p;
        // A known product is copied with its price and currency. An unknown id keeps the default
        // metadata, which lets a test deliver something the game never listed.
        if (const auto* known = collection.WithID(id))
            p = *known;
        p.definition.id = id;
        p.transactionID = transaction;
        p.receipt = "receipt-" + transaction;
        // The listener's answer goes back to the test; the fake itself does nothing with Pending
        // or Complete.
        return listener->ProcessPurchase({p});
    }
};

}  // namespace testsupport
