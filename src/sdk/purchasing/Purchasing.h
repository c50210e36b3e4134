#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The in-app purchase package's surface as the game uses it: a purchasing module that names the
// target store, a configuration of products with per-store identifiers, initialisation with a
// listener, the store's product collection (localised price, ISO currency, receipt), initiating and
// confirming purchases, and the Apple and Google Play extensions (deferred purchases, restore).
// Implemented on the desktop by SimulatedStore, in tests by a fake.
namespace sdk::purchasing {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
enum class AppStore { NotSpecified = 0, GooglePlay = 1, AppleAppStore = 2, AmazonAppStore = 3, fake = 4 };
enum class RuntimePlatform {
    LinuxPlayer = 0,
    Android = 1,
    IPhonePlayer = 2,
    OSXPlayer = 3,
    WindowsPlayer = 4
};
enum class FakeStoreUIMode { Default = 0, StandardUser = 1, DeveloperUser = 2 };
enum class InitializationFailureReason {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};
enum class PurchaseFailureReason {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};
enum class PurchaseProcessingResult { Complete = 0, Pending = 1 };

const char* ToString(ProductType type);
const char* ToString(AppStore store);
const char* ToString(RuntimePlatform platform);
const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);

// Store names of the per-store identifiers.
inline constexpr const char* GooglePlayName = "GooglePlay";
inline constexpr const char* AppleAppStoreName = "AppleAppStore";

struct ProductDefinition {
    std::string id;               // the game's identifier
    std::string storeSpecificId;  // the identifier at the store
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    double localizedPrice = 0;  // a decimal amount in the currency below
    std::string isoCurrencyCode;
    std::string localizedPriceString;  // the price as the store shows it, e.g. "0,99 €"
    std::string localizedTitle;
};

// A product as the store knows it. A delivered one also carries its transaction and receipt.
struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    std::optional<std::string> receipt;
    std::string transactionID;
    bool availableToPurchase = false;
    bool hasReceipt() const { return receipt.has_value() && !receipt->empty(); }
};

class ProductCollection {
  public:
    std::vector<Product> all;
    // The product with that game identifier, or null.
    const Product* WithID(std::string_view id) const;
};

// Per-store identifiers of one product: store name -> identifier.
class IDs {
  public:
    void Add(std::string id, std::string storeName) { _ids[std::move(storeName)] = std::move(id); }
    // The identifier at that store, or null.
    const std::string* Find(std::string_view storeName) const;

  private:
    std::map<std::string, std::string, std::less<>> _ids;
};

class StandardPurchasingModule {
  public:
    StandardPurchasingModule(AppStore store, RuntimePlatform platform) : _store(store), _platform(platform) {}
    FakeStoreUIMode useFakeStoreUIMode = FakeStoreUIMode::Default;
    AppStore appStore() const { return _store; }
    // The platform the build runs as.
    RuntimePlatform platform() const { return _platform; }

  private:
    AppStore _store;
    RuntimePlatform _platform;
};

class ConfigurationBuilder {
  public:
    struct Entry {
        std::string id;
        ProductType type;
        IDs storeIDs;
    };
    static ConfigurationBuilder Instance(StandardPurchasingModule& module) {
        return ConfigurationBuilder(module);
    }
    ConfigurationBuilder& AddProduct(std::string id, ProductType type, IDs storeIDs);
    const std::vector<Entry>& products() const { return _products; }
    StandardPurchasingModule& module() const { return *_module; }

  private:
    explicit ConfigurationBuilder(StandardPurchasingModule& module) : _module(&module) {}
    StandardPurchasingModule* _module;
    std::vector<Entry> _products;
};

struct PurchaseEventArgs {
    Product purchasedProduct;  // as delivered: with its transaction and receipt
};

class IStoreController {
  public:
    virtual ~IStoreController() = default;
    virtual const ProductCollection& products() const = 0;
    // The outcome comes later through the listener's ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const Product& product) = 0;
    // Confirms the delivered transaction the product names (one ProcessPurchase answered Pending).
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

class IAppleExtensions {
  public:
    virtual ~IAppleExtensions() = default;
    virtual void RegisterPurchaseDeferredListener(std::function<void(const Product&)> listener) = 0;
    virtual void RestoreTransactions(std::function<void(bool)> onComplete) = 0;
};

class IGooglePlayStoreExtensions {
  public:
    virtual ~IGooglePlayStoreExtensions() = default;
    virtual void RestoreTransactions(std::function<void(bool)> onComplete) = 0;
};

class IExtensionProvider {
  public:
    virtual ~IExtensionProvider() = default;
    virtual IAppleExtensions* GetAppleExtensions() = 0;
    virtual IGooglePlayStoreExtensions* GetGooglePlayStoreExtensions() = 0;
};

class IStoreListener {
  public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

// The package itself: its module and the initialisation.
class IPurchasing {
  public:
    virtual ~IPurchasing() = default;
    virtual StandardPurchasingModule& Module() = 0;
    // The answer comes later through the listener's OnInitialized or OnInitializeFailed.
    virtual void Initialize(IStoreListener& listener, const ConfigurationBuilder& builder) = 0;
};

}  // namespace sdk::purchasing
