/*
 * Plays the part of a real store, with a dialog for the buyer and a ledger file for the purchases.
 * Initialize builds the product collection after a delay and reports to the listener;
 * InitiatePurchase opens the dialog, and Buy or Cancel settles it. Buy records a transaction, and
 * Deliver later passes it to the listener, whose answer either confirms it at once or leaves it
 * open for ConfirmPendingPurchase. Unconfirmed transactions stay in the ledger and are delivered
 * again after initialisation or a restore, so OnCreate must load the ledger first.
 */
#include "sdk/purchasing/SimulatedStore.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/system/AtomicFile.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"

namespace sdk::purchasing {

namespace {
constexpr const char* kLogPrefix = "[Simulated store] ";
constexpr std::size_t kConfirmedKept = 500;  // confirmed transactions kept in the ledger, newest last

void Log(const std::string& text) {
    engine::Log::Info(kLogPrefix + text);
}
}  // namespace

// The match is exact and case-sensitive. For other text `out` keeps its value and the result is
// false.
bool ParseSimulatedStoreMode(std::string_view text, SimulatedStoreMode& out) {
    if (text == "sim")
        out = SimulatedStoreMode::Sim;
    else if (text == "fail-init")
        out = SimulatedStoreMode::FailInit;
    else if (text == "decline")
        out = SimulatedStoreMode::Decline;
    else if (text == "defer")
        out = SimulatedStoreMode::Defer;
    else
        return false;
    return true;
}

// The module's Google Play setting agrees with the identifiers looked up in InitializeAfterDelay
// and the store named in the receipts.
SimulatedStore::SimulatedStore() : _module(AppStore::GooglePlay, RuntimePlatform::Android) {}

void SimulatedStore::OnCreate() {
    LoadLedger();
    ShowDialog(false);
}

void SimulatedStore::OnDestroy() {
    // The routines that report to the listener test this pointer after their wait, so clearing it
    // silences them.
    _listener = nullptr;
}

int SimulatedStore::unconfirmedCount() const {
    return static_cast<int>(
        std::count_if(_ledger.begin(), _ledger.end(), [](const Transaction& t) { return !t.confirmed; }));
}

void SimulatedStore::Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) {
    // The listener is kept by address and must stay alive until it is replaced or OnDestroy runs.
    // A second call during the delay starts no new routine; the waiting one uses the listener and
    // products set last.
    _listener = &listener;
    _configured = builder.products();
    if (_initializing || _initialized)
        return;
    _initializing = true;
    StartRoutine(InitializeAfterDelay());
}

engine::Routine SimulatedStore::InitializeAfterDelay() {
    co_await engine::WaitSeconds{initDelay};
    // Cleared before the mode is checked, so Initialize can be tried again after a simulated
    // failure.
    _initializing = false;
    if (!_listener)
        co_return;
    if (mode == SimulatedStoreMode::FailInit) {
        Log("initialisation fails (--store fail-init)");
        _listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
        co_return;
    }
    _products.all.clear();
    for (const ConfigurationBuilder::Entry& entry : _configured) {
        Product p;
        p.definition.id = entry.id;
        p.definition.type = entry.type;
        const std::string* storeId = entry.storeIDs.Find(GooglePlayName);
        // A product without a Google Play identifier is looked up under its game id: "coins" with
        // no store entry is searched for as "coins".
        p.definition.storeSpecificId = storeId ? *storeId : entry.id;
        auto it = std::find_if(catalogue.begin(), catalogue.end(), [&](const CatalogueEntry& c) {
            return c.storeSpecificId == p.definition.storeSpecificId;
        });
        // A product missing from the catalogue still joins the collection, but stays unavailable,
        // and InitiatePurchase answers it with ProductUnavailable.
        if (it != catalogue.end()) {
            p.metadata = {it->price, currency, it->priceText, it->title};
            p.availableToPurchase = true;
        }
        _products.all.push_back(std::move(p));
    }
    // Must be set before the deliveries below, because Deliver returns early while it is false.
    _initialized = true;
    Log("initialised with " + std::to_string(_products.all.size()) + " products");
    _listener->OnInitialized(*this, *this);
    // Purchases delivered before but never confirmed come again, as real stores do.
    DeliverUnconfirmed();
}

void SimulatedStore::InitiatePurchase(const Product& product) {
    if (!_listener)
        return;
    // The caller's product supplies just the id; availability and price come from the store's own
    // copy.
    const Product* known = _products.WithID(product.definition.id);
    if (!known || !known->availableToPurchase) {
        // A delay of 0 still waits for the next frame, so the listener hears of the failure after
        // this call has returned.
        StartRoutine(FailAfterDelay(product, PurchaseFailureReason::ProductUnavailable, 0));
        return;
    }
    if (_dialogOpen) {
        StartRoutine(FailAfterDelay(product, PurchaseFailureReason::ExistingPurchasePending, 0));
        return;
    }
    _dialogProduct = *known;
    ShowDialog(true);
}

void SimulatedStore::Buy() {
    if (!_dialogOpen)
        return;
    // A copy, because the deferred listener called below may start another purchase, which
    // overwrites _dialogProduct.
    const Product product = _dialogProduct;
    ShowDialog(false);
    if (mode == SimulatedStoreMode::Decline) {
        Log("payment declined (--store decline)");
        StartRoutine(FailAfterDelay(product, PurchaseFailureReason::PaymentDeclined, deliveryDelay));
        return;
    }
    // The transaction is on disk before anything is delivered: a crash from here on re-delivers it.
    Transaction t{"GPA.SIM-" + std::to_string(_nextTransaction++), product.definition.id, false};
    _ledger.push_back(t);
    // The counter is saved already advanced: after "GPA.SIM-7" the file holds 8 as next, so a
    // restart does not reuse the number.
    SaveLedger();
    Log("bought " + product.definition.id + " as " + t.id);
    if (mode == SimulatedStoreMode::Defer) {
        if (_deferredListener)
            _deferredListener(product);
        StartRoutine(DeliverAfterDelay(t.id, deferDelay));
        return;
    }
    StartRoutine(DeliverAfterDelay(t.id, deliveryDelay));
}

void SimulatedStore::Cancel() {
    if (!_dialogOpen)
        return;
    const Product product = _dialogProduct;
    ShowDialog(false);
    StartRoutine(FailAfterDelay(product, PurchaseFailureReason::UserCancelled, 0));
}

// The product is taken by value because the coroutine outlives the call, and a reference could
// dangle after the wait.
engine::Routine SimulatedStore::FailAfterDelay(Product product, PurchaseFailureReason reason, float delay) {
    if (delay > 0)
        co_await engine::WaitSeconds{delay};
    else
        co_await engine::NextFrame{};
    if (_listener)
        _listener->OnPurchaseFailed(product, reason);
}

// Carries the id rather than a pointer, since the ledger may change during the wait.
engine::Routine SimulatedStore::DeliverAfterDelay(std::string transactionId, float delay) {
    co_await engine::WaitSeconds{delay};
    Deliver(transactionId);
}

SimulatedStore::Transaction* SimulatedStore::FindTransaction(const std::string& id) {
    for (Transaction& t : _ledger) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

void SimulatedStore::Deliver(const std::string& transactionId) {
    Transaction* t = FindTransaction(transactionId);
    // Checked at delivery time because a restore may have delivered the same transaction during
    // the wait. One still unconfirmed is delivered again, so the listener must cope with seeing a
    // transactionID twice.
    if (!_listener || !_initialized || !t || t->confirmed)
        return;
    const Product* known = _products.WithID(t->product);
    Product delivered;
    if (known) {
        delivered = *known;
    } else {
        // The product may have left the configuration since it was bought. The ledger holds no
        // type or store identifier, so the game id fills both identifiers and the type becomes
        // Consumable.
        delivered.definition = {t->product, t->product, ProductType::Consumable};
    }
    delivered.transactionID = t->id;
    delivered.receipt = nlohmann::json{{"Store", GooglePlayName},
                                       {"TransactionID", t->id},
                                       {"Payload", "simulated purchase of " + t->product}}
                            .dump();
    // Copied because ProcessPurchase may confirm purchases or start new ones, which changes the
    // ledger that t points into.
    const std::string id = t->id;
    const PurchaseProcessingResult result = _listener->ProcessPurchase({delivered});
    if (result == PurchaseProcessingResult::Complete)
        ConfirmPendingPurchase(delivered);
    else
        Log("delivery of " + id + " is pending until the game confirms it");
}

void SimulatedStore::DeliverUnconfirmed() {
    // The ids are gathered first, since Deliver can confirm a transaction and SaveLedger then
    // erases old entries, which would upset a loop over _ledger.
    std::vector<std::string> ids;
    for (const Transaction& t : _ledger) {
        if (!t.confirmed)
            ids.push_back(t.id);
    }
    for (const std::string& id : ids)
        Deliver(id);
}

void SimulatedStore::ConfirmPendingPurchase(const Product& product) {
    Transaction* t = FindTransaction(product.transactionID);
    // An unknown or already confirmed transaction is ignored, so a repeated confirmation writes
    // nothing.
    if (!t || t->confirmed)
        return;
    t->confirmed = true;
    SaveLedger();
    Log("confirmed " + t->id);
}

void SimulatedStore::RegisterPurchaseDeferredListener(std::function<void(const Product&)> listener) {
    _deferredListener = std::move(listener);
}

void SimulatedStore::RestoreTransactions(std::function<void(bool)> onComplete) {
    StartRoutine(RestoreAfterDelay(std::move(onComplete)));
}

engine::Routine SimulatedStore::RestoreAfterDelay(std::function<void(bool)> onComplete) {
    co_await engine::WaitSeconds{restoreDelay};
    // Delivery comes before the callback, so the listener has been offered the open purchases by
    // the time onComplete runs.
    DeliverUnconfirmed();
    if (onComplete)
        onComplete(true);
}

// _dialogOpen is what Buy, Cancel and InitiatePurchase go by, and it changes even when no layer is
// attached. _dialogProduct must be set before the dialog is shown.
void SimulatedStore::ShowDialog(bool show) {
    _dialogOpen = show;
    if (dialog.layer)
        dialog.layer->SetEnabled(show);
    if (!show)
        return;
    if (dialog.product)
        dialog.product->SetText(_dialogProduct.metadata.localizedTitle.empty()
                                    ? _dialogProduct.definition.id
                                    : _dialogProduct.metadata.localizedTitle);
    if (dialog.price)
        dialog.price->SetText(_dialogProduct.metadata.localizedPriceString);
}

void SimulatedStore::LoadLedger() {
    _ledger.clear();
    if (ledgerFile.empty())
        return;
    std::string text;
    if (!engine::ReadWholeFile(ledgerFile, text))
        return;  // no purchases yet
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // catches.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("transactions") ||
        !doc["transactions"].is_array()) {
        engine::Log::Error(std::string(kLogPrefix) + "the ledger " + ledgerFile.string() +
                           " cannot be read; it is kept and purchases start a new one beside it");
        std::error_code ec;
        std::filesystem::rename(ledgerFile, ledgerFile.string() + ".unreadable", ec);
        return;
    }
    for (const auto& t : doc["transactions"]) {
        // A missing field defaults to a JSON null, which is not a string, so the entry is skipped
        // and the rest still load.
        if (!t.is_object() || !t.value("id", nlohmann::json()).is_string() ||
            !t.value("product", nlohmann::json()).is_string())
            continue;
        _ledger.push_back(
            {t["id"].get<std::string>(), t["product"].get<std::string>(), t.value("confirmed", false)});
    }
    // A stored 0 is raised to 1; a missing or unsuitable value leaves the counter as it was.
    if (doc.contains("next") && doc["next"].is_number_unsigned())
        _nextTransaction = std::max<std::uint64_t>(1, doc["next"].get<std::uint64_t>());
}

void SimulatedStore::SaveLedger() {
    if (ledgerFile.empty())
        return;
    // Old confirmed transactions are dropped beyond a bound; unconfirmed ones are always kept.
    std::size_t confirmed = 0;
    for (const Transaction& t : _ledger)
        confirmed += t.confirmed ? 1 : 0;
    // New transactions are appended, so erasing from the front removes the oldest: with 503
    // confirmed, the first three confirmed go and the unconfirmed ones between them stay.
    for (auto it = _ledger.begin(); confirmed > kConfirmedKept && it != _ledger.end();) {
        if (it->confirmed) {
            it = _ledger.erase(it);
            --confirmed;
        } else {
            ++it;
        }
    }
    nlohmann::json list = nlohmann::json::array();
    for (const Transaction& t : _ledger)
        list.push_back({{"id", t.id}, {"product", t.product}, {"confirmed", t.confirmed}});
    const nlohmann::json doc = {{"next", _nextTransaction}, {"transactions", list}};
    const std::string error = engine::WriteFileAtomically(ledgerFile, doc.dump(1) + "\n");
    // A failed write is logged and the ledger in memory stays in use; the next save writes it out
    // whole.
    if (!error.empty())
        engine::Log::Error(std::string(kLogPrefix) + "the ledger could not be written: " + error);
}

}  // namespace sdk::purchasing
