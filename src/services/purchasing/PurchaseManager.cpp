/*
 * Carries a purchase from product list to confirmed delivery. Init registers the listed products
 * and hands this object to the store as listener; OnInitialized then fills the static handles that
 * buying, lookup and restoring all test first. A delivery enters through ProcessPurchase, which
 * announces it and queues a confirmation, and OnUpdate later tells the store once the preferences
 * have been written. The queue lives in memory only, while the list of delivered transactions
 * lives in the preferences and outlasts a restart.
 */
#include "services/purchasing/PurchaseManager.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/system/Preferences.h"

namespace NEB::Services::Purchasing {

namespace sp = sdk::purchasing;

namespace {
constexpr const char* kPrefix = "[IAP Manager] ";
constexpr std::size_t kDeliveredKept = 200;  // transaction ids remembered, newest last
}  // namespace

void PurchaseManager::Log(const std::string& _text) const {
    if (enableLog)
        engine::Log::Info(kPrefix + _text);
}
void PurchaseManager::LogWarning(const std::string& _text) const {
    if (enableLog)
        engine::Log::Warning(kPrefix + _text);
}
// Errors ignore enableLog, which silences only the info and warning lines.
void PurchaseManager::LogError(const std::string& _text) const {
    engine::Log::Error(kPrefix + _text);
}

// The first manager claims the instance. A later one still runs Init, which returns at once while
// the static handles are set.
void PurchaseManager::OnCreate() {
    if (!instance)
        instance = this;
    Init();
}

// OnDestroy may already have run by now; the second call does nothing, because instance no longer
// points here.
PurchaseManager::~PurchaseManager() {
    OnDestroy();
}

void PurchaseManager::OnDestroy() {
    // The store goes with the scene: the handles must not outlive it.
    if (instance == this) {
        instance = nullptr;
        // With the handles cleared IsInitialized turns false, so the Init of a later manager
        // registers the products again.
        _storeController = nullptr;
        _extensionProvider = nullptr;
    }
}

bool PurchaseManager::IsInitialized() {
    return _storeController && _extensionProvider;
}

void PurchaseManager::Init() {
    if (IsInitialized())
        return;
    if (!store) {
        LogError("no store package in the scene; purchases are unavailable");
        return;
    }
    sp::StandardPurchasingModule& module = store->Module();
    module.useFakeStoreUIMode = sp::FakeStoreUIMode::StandardUser;
    sp::ConfigurationBuilder builder = sp::ConfigurationBuilder::Instance(module);
    // Kept for RestorePurchases, which needs to know whether an Android build runs on Google Play.
    CurrentStore = module.appStore();
    std::size_t count = 0;
    if (purchaseData) {
        // EditorID becomes the product's own id and the two store ids hang below it.
        // ProcessPurchase relies on this when it compares definition.id with EditorID. Without
        // purchaseData the store is initialized with an empty list.
        for (const PurchaseData::Product& p : purchaseData->products) {
            sp::IDs ids;
            ids.Add(p.GooglePlayID, sp::GooglePlayName);
            ids.Add(p.AppStoreID, sp::AppleAppStoreName);
            builder.AddProduct(p.EditorID, p.ProductType, std::move(ids));
            ++count;
        }
    }
    Log("Initializing " + std::to_string(count) + " products for store " + sp::ToString(CurrentStore));
    // The answer comes back through OnInitialized or OnInitializeFailed.
    store->Initialize(*this, builder);
}

// Makes up for a start without a connection: a failed initialization leaves the handles null, so
// the next connection tries again.
void PurchaseManager::OnInternetConnection(bool isConnected) {
    if (isConnected && !IsInitialized())
        Init();
}

void PurchaseManager::OnInitialized(sp::IStoreController& controller, sp::IExtensionProvider& extensions) {
    Log("OnInitialized: PASS");
    // Only addresses are kept, so both objects must stay alive until OnDestroy clears the handles.
    _storeController = &controller;
    _extensionProvider = &extensions;
    Log("Store knows " + std::to_string(controller.products().all.size()) + " products");
    _appleExtensions = extensions.GetAppleExtensions();
    _googlePlayExtensions = extensions.GetGooglePlayStoreExtensions();
    if (_appleExtensions)
        _appleExtensions->RegisterPurchaseDeferredListener(
            [this](const sp::Product& item) { OnDeferred(item); });
    for (const sp::Product& p : controller.products().all) {
        Log("Product: " + p.definition.storeSpecificId + " - " + sp::ToString(p.definition.type) + " - " +
            (p.hasReceipt() ? "YES RECEIPT" : "No receipt") +
            (p.availableToPurchase ? " (Available)" : " (Not available)"));
    }
    // Announced last, when the handles and extensions are in place, so a listener can call
    // GetProducts or BuyProduct straight away.
    OnInitialize.Invoke(true, controller.products().all);
}

void PurchaseManager::OnInitializeFailed(sp::InitializationFailureReason error) {
    LogError(std::string("OnInitializeFailed InitializationFailureReason:") + sp::ToString(error));
    // The event passes its list by reference, so a failure needs a real empty list to refer to.
    static const StoreProducts none;
    OnInitialize.Invoke(false, none);
}

// Returns a copy, empty before initialization.
PurchaseManager::StoreProducts PurchaseManager::GetProducts() const {
    return IsInitialized() ? _storeController->products().all : StoreProducts{};
}

const sp::Product* PurchaseManager::GetProductWithID(const std::string& id) const {
    return IsInitialized() ? _storeController->products().WithID(id) : nullptr;
}

// Once the purchase is handed to the store, this returns early and the outcome arrives through
// ProcessPurchase or OnPurchaseFailed. Every other path (not initialized, product missing or
// unavailable, std::exception thrown) falls through to the failure event at the end.
void PurchaseManager::BuyProduct(const std::string& productId) {
    if (!IsInitialized()) {
        LogError("BuyProductID FAIL. Not initialized.");
    } else {
        lastBuyingProductID = productId;
        try {
            const sp::Product* product = _storeController->products().WithID(productId);
            if (product && product->availableToPurchase) {
                Log("Purchasing product asychronously: " + product->definition.id);
                _storeController->InitiatePurchase(*product);
                return;
            }
            LogError("Failed to purchase. Product is missing or not available");
        } catch (const std::exception& e) {
            LogError(std::string("BuyProductID: FAIL. Exception during purchase. ") + e.what());
        }
    }
    OnPurchase.Invoke(false, productId);
    if (analytics)
        analytics->SendTryPurchase(productId);
}

sp::PurchaseProcessingResult PurchaseManager::ProcessPurchase(const sp::PurchaseEventArgs& args) {
    const sp::Product& delivered = args.purchasedProduct;
    const std::string& id = delivered.definition.id;
    // May be null, for example before initialization; the metadata is then taken from the
    // delivered product instead.
    const sp::Product* storeProduct = GetProductWithID(id);
    const auto listed = purchaseData
                            ? std::find_if(purchaseData->products.begin(), purchaseData->products.end(),
                                           [&](const PurchaseData::Product& p) { return p.EditorID == id; })
                            : std::vector<PurchaseData::Product>::const_iterator{};
    // purchaseData must be tested first: without it, listed is an empty iterator that belongs to
    // no list and must not be compared.
    if (!purchaseData || listed == purchaseData->products.end()) {
        LogError("Product: " + id + " is not recognized");
        return sp::PurchaseProcessingResult::Complete;
    }
    if (!preferences) {
        OnPurchase.Invoke(true, id);
        if (analytics) {
            const sp::ProductMetadata& meta = storeProduct ? storeProduct->metadata : delivered.metadata;
            analytics->SendPurchase(meta.localizedPrice, meta.isoCurrencyCode, id,
                                    delivered.receipt.value_or(""), "");
        }
        return sp::PurchaseProcessingResult::Complete;
    }
    // An empty transaction id is neither looked up nor marked, since all deliveries without an id
    // would then pass for the same purchase.
    if (!delivered.transactionID.empty() && WasDelivered(delivered.transactionID)) {
        // Announced in an earlier run whose confirmation never reached the store: the credit is on
        // disk with its mark, so only the confirmation is owed.
        Log("Purchase " + delivered.transactionID + " of " + id + " was delivered before; confirming it");
        _confirmations.push_back({delivered, preferences->changeVersion()});
        return sp::PurchaseProcessingResult::Pending;
    }
    {
        // The braces decide what shares the write: listeners must credit the purchase during
        // Invoke itself, because a change made after the batch closes is no longer tied to the
        // delivery mark.
        engine::Preferences::WriteBatch batch(*preferences);
        OnPurchase.Invoke(true, id);
        if (!delivered.transactionID.empty())
            MarkDelivered(delivered.transactionID);
    }
    if (analytics) {
        const sp::ProductMetadata& meta = storeProduct ? storeProduct->metadata : delivered.metadata;
        analytics->SendPurchase(meta.localizedPrice, meta.isoCurrencyCode, id, delivered.receipt.value_or(""),
                                "");
    }
    // The version is read after the batch has closed, so it covers both the credit and the mark.
    // The product is copied into the queue, as args is only borrowed for this call.
    _confirmations.push_back({delivered, preferences->changeVersion()});
    return sp::PurchaseProcessingResult::Pending;
}

void PurchaseManager::OnUpdate() {
    if (_confirmations.empty() || !preferences)
        return;
    // Confirm, in order, what the disk already holds; the rest waits for its write.
    std::size_t done = 0;
    // Stops at the first entry not yet written. With queued versions 5, 5 and 8 and the disk at 5,
    // two are confirmed and the third stays for a later frame.
    while (done < _confirmations.size() && preferences->IsOnDisk(_confirmations[done].version)) {
        if (_storeController) {
            _storeController->ConfirmPendingPurchase(_confirmations[done].product);
            Log("Confirmed " + _confirmations[done].product.definition.id + " to the store");
        }
        ++done;
    }
    _confirmations.erase(_confirmations.begin(), _confirmations.begin() + static_cast<std::ptrdiff_t>(done));
}

// Needs preferences, which ProcessPurchase has checked. Parsing is told not to throw, so
// unreadable text yields a value that is no array and counts as nothing delivered.
bool PurchaseManager::WasDelivered(const std::string& transactionId) const {
    const nlohmann::json list =
        nlohmann::json::parse(preferences->GetString(DeliveredKey, "[]"), nullptr, false);
    if (!list.is_array())
        return false;
    return std::any_of(list.begin(), list.end(), [&](const nlohmann::json& v) {
        return v.is_string() && v.get<std::string>() == transactionId;
    });
}

void PurchaseManager::MarkDelivered(const std::string& transactionId) {
    nlohmann::json list = nlohmann::json::parse(preferences->GetString(DeliveredKey, "[]"), nullptr, false);
    // An unreadable list is replaced by a fresh one, so the new mark is still stored.
    if (!list.is_array())
        list = nlohmann::json::array();
    list.push_back(transactionId);
    // Drops the oldest ids first: with 200 stored, the new one makes 201 and the first is erased.
    // An id that has dropped out is no longer recognized if the store delivers it again.
    while (list.size() > kDeliveredKept)
        list.erase(list.begin());
    preferences->SetString(DeliveredKey, list.dump());
}

void PurchaseManager::OnPurchaseFailed(const sp::Product& product, sp::PurchaseFailureReason p) {
    LogError("Fail to purchase product: " + product.definition.id + ". Cause: " + sp::ToString(p));
    OnPurchase.Invoke(false, product.definition.id);
}

// A deferred purchase is neither a success nor a failure yet, so it is logged without an
// OnPurchase event.
void PurchaseManager::OnDeferred(const sp::Product& item) {
    Log("Purchase deferred: " + item.definition.id);
}

void PurchaseManager::RestorePurchases() {
    if (!IsInitialized()) {
        Log("RestorePurchases FAIL. Not initialized.");
        return;
    }
    // Without a store the platform falls back to one that is neither Apple nor Android, which
    // leads to the unsupported branch below.
    const sp::RuntimePlatform platform =
        store ? store->Module().platform() : sp::RuntimePlatform::LinuxPlayer;
    const bool apple =
        platform == sp::RuntimePlatform::IPhonePlayer || platform == sp::RuntimePlatform::OSXPlayer;
    const bool google = platform == sp::RuntimePlatform::Android && CurrentStore == sp::AppStore::GooglePlay;
    auto done = [this](bool result) { OnRestorePurchasesInternal(result); };
    if (apple && _appleExtensions) {
        Log("RestorePurchases started ...");
        _appleExtensions->RestoreTransactions(done);
    } else if (google && _googlePlayExtensions) {
        Log("RestorePurchases started ...");
        _googlePlayExtensions->RestoreTransactions(done);
    } else {
        Log(std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
            sp::ToString(platform));
        OnRestorePurchases.Invoke(false);
    }
}

// Reports only how the request ended; the restored purchases themselves arrive through
// ProcessPurchase.
void PurchaseManager::OnRestorePurchasesInternal(bool result) {
    Log(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
        ". If no further messages, no purchases available to restore.");
    OnRestorePurchases.Invoke(result);
}

}  // namespace NEB::Services::Purchasing
