/*
 * Turns the purchasing enumerations into text and holds the lookups and the builder step that the
 * header leaves out of line. Both lookups return a pointer into their container, or null when
 * there is no match.
 */
#include "sdk/purchasing/Purchasing.h"

namespace sdk::purchasing {

// Without a default case, compilers can warn when a new enumerator is not handled here. The return
// after the switch covers values outside the enumeration, such as a ProductType cast from 3. The
// result is a string literal, so callers need not free it.
const char* ToString(ProductType type) {
    switch (type) {
        case ProductType::Consumable:
            return "Consumable";
        case ProductType::NonConsumable:
            return "NonConsumable";
        case ProductType::Subscription:
            return "Subscription";
    }
    return "Unknown";
}

const char* ToString(AppStore store) {
    switch (store) {
        case AppStore::NotSpecified:
            return "NotSpecified";
        case AppStore::GooglePlay:
            return "GooglePlay";
        case AppStore::AppleAppStore:
            return "AppleAppStore";
        case AppStore::AmazonAppStore:
            return "AmazonAppStore";
        case AppStore::fake:
            return "fake";
    }
    return "Unknown";
}

const char* ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::LinuxPlayer:
            return "LinuxPlayer";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhonePlayer:
            return "IPhonePlayer";
        case RuntimePlatform::OSXPlayer:
            return "OSXPlayer";
        case RuntimePlatform::WindowsPlayer:
            return "WindowsPlayer";
    }
    return "Unknown";
}

const char* ToString(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    return "Unknown";
}

// "Unknown" is also a real enumerator here, so the text does not tell value 7 from an out-of-range
// 8.
const char* ToString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

// Scans in order, so the first of two products with the same id wins. The pointer goes stale when
// the vector `all` is cleared or reallocates.
const Product* ProductCollection::WithID(std::string_view id) const {
    for (const Product& p : all) {
        if (p.definition.id == id)
            return &p;
    }
    return nullptr;
}

// The map's std::less<> lets find compare a string_view directly, without building a std::string.
const std::string* IDs::Find(std::string_view storeName) const {
    auto it = _ids.find(storeName);
    return it == _ids.end() ? nullptr : &it->second;
}

// Returns the builder so that calls can be chained. Entries keep the order of the calls, and a
// repeated id is added again rather than replaced.
ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type, IDs storeIDs) {
    _products.push_back({std::move(id), type, std::move(storeIDs)});
    return *this;
}

}  // namespace sdk::purchasing
