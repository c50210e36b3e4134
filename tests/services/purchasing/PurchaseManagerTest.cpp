/*
 * Drives the purchase manager in a small scene against a store that answers only when told to. The
 * fixture wires the manager, starts the scene and collects its static events and analytics calls
 * as text, so a test can compare both content and order. The main rule tested is that a delivery
 * is announced at once but confirmed to the store only after the preferences are written. The same
 * transaction must never be announced twice.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakeStore.h"
#include "engine/core/Scene.h"
#include "engine/system/Preferences.h"
#include "services/purchasing/PurchaseManager.h"

using namespace NEB::Services::Purchasing;
namespace sp = sdk::purchasing;

namespace {

struct AnalyticsJournal : IPurchaseAnalytics {
    std::vector<std::string> lines;
    void SendTryPurchase(const std::string& id) override { lines.push_back("try " + id); }
    void SendPurchase(double price, const std::string& currency, const std::string& id,
                      const std::string& receipt, const std::string& signature) override {
        // to_string gives six decimals, so 0.99 becomes 0.990000 and the first four characters are
        // kept. The brackets make an empty signature visible as [].
        lines.push_back("purchase " + id + " " + std::to_string(price).substr(0, 4) + " " + currency + " " +
                        receipt + " [" + signature + "]");
    }
};

// A scene with one purchase manager on a fake store, and a journal of the manager's events.
struct TempDir {
    std::filesystem::path path;
    ~TempDir() {
        // A fixture without preferences creates no folder and leaves the path empty, so there is
        // nothing to remove.
        if (!path.empty())
            std::filesystem::remove_all(path);
    }
};

// Members are destroyed from last to first: the subscriptions go before the events they write to,
// and the scene with its manager goes before the data, analytics, store and preferences the
// manager points to. Keep this order when adding fields.
struct ManagerFixture {
    TempDir dir;  // first: removed after everything that writes into it
    std::unique_ptr<engine::Preferences> prefs;
    testsupport::FakeStore store;
    AnalyticsJournal analytics;
    PurchaseData data{{{"coins_100", "gp.coins100", "as.coins100", sp::ProductType::Consumable},
                       {"coins_300", "gp.coins300", "as.coins300", sp::ProductType::Consumable}}};
    engine::Scene scene;
    PurchaseManager* manager = nullptr;
    std::vector<std::string> events;
    engine::SubscriptionSet subs;

    explicit ManagerFixture(bool withPrefs = true, sp::AppStore appStore = sp::AppStore::GooglePlay)
        : store(appStore) {
        if (withPrefs) {
            dir.path = std::filesystem::temp_directory_path() /
                       ("iap-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
            std::filesystem::create_directories(dir.path);
            prefs = std::make_unique<engine::Preferences>(dir.path / "prefs.json");
        }
        // The events are static and outlive the fixture, while the handlers capture this, so the
        // subscriptions must be scoped. They are made before the scene starts so that nothing is
        // missed.
        subs += PurchaseManager::OnPurchase.SubscribeScoped([this](bool ok, const std::string& id) {
            events.push_back(std::string(ok ? "purchase true " : "purchase false ") + id);
        });
        subs += PurchaseManager::OnRestorePurchases.SubscribeScoped(
            [this](bool ok) { events.push_back(ok ? "restore true" : "restore false"); });
        subs += PurchaseManager::OnInitialize.SubscribeScoped(
            [this](bool ok, const PurchaseManager::StoreProducts& p) {
                events.push_back("init " + std::to_string(ok) + " " + std::to_string(p.size()));
            });
        engine::SceneObject& o = scene.CreateObject("PurchaseManager");
        manager = &o.AddComponent<PurchaseManager>();
        // The manager is fully wired before scene.Start, because by the time the constructor
        // returns it has already registered its products with the store.
        manager->store = &store;
        manager->purchaseData = &data;
        manager->preferences = prefs.get();
        manager->analytics = &analytics;
        scene.Start();
    }
    void Frame() { scene.Frame(1.0f / 60.0f); }
};

TEST(PurchaseManager, RegistersTheProductsWithTheirStoreIdsAndReportsTheInitialisation) {
    ManagerFixture f;
    ASSERT_EQ(f.store.configured.size(), 2u);
    EXPECT_EQ(f.store.configured[1].id, "coins_300");
    // Both store ids are registered, although this fixture runs on Google Play only.
    EXPECT_EQ(*f.store.configured[1].storeIDs.Find(sp::GooglePlayName), "gp.coins300");
    EXPECT_EQ(*f.store.configured[1].storeIDs.Find(sp::AppleAppStoreName), "as.coins300");
    EXPECT_EQ(f.store.module.useFakeStoreUIMode, sp::FakeStoreUIMode::StandardUser);
    EXPECT_FALSE(PurchaseManager::IsInitialized());
    EXPECT_TRUE(f.manager->GetProducts().empty());  // empty, not missing
    EXPECT_EQ(f.manager->GetProductWithID("coins_100"), nullptr);
    f.store.FinishInit();
    EXPECT_TRUE(PurchaseManager::IsInitialized());
    EXPECT_EQ(f.manager->GetProducts().size(), 2u);
    EXPECT_EQ(f.events, std::vector<std::string>{"init 1 2"});
}

TEST(PurchaseManager, APurchaseThatCannotStartFailsAtOnceAndSendsTheTryEvent) {
    ManagerFixture f;
    f.manager->BuyProduct("coins_100");  // before the store has initialised
    f.store.FinishInit();
    f.manager->BuyProduct("coins_999");  // a product the store does not know
    // The first failure stands before the init line, so it was reported during the call and not
    // held back until the store was ready.
    EXPECT_EQ(f.events,
              (std::vector<std::string>{"purchase false coins_100", "init 1 2", "purchase false coins_999"}));
    EXPECT_EQ(f.analytics.lines, (std::vector<std::string>{"try coins_100", "try coins_999"}));
    EXPECT_TRUE(f.store.initiated.empty());
    f.manager->BuyProduct("coins_300");
    EXPECT_EQ(f.store.initiated, std::vector<std::string>{"coins_300"});
    EXPECT_EQ(f.manager->lastBuyingProductID, "coins_300");
    // A failure reported later by the store reaches listeners as the same event as one that never
    // started.
    f.store.listener->OnPurchaseFailed(*f.store.collection.WithID("coins_300"),
                                       sp::PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(f.events.back(), "purchase false coins_300");
}

TEST(PurchaseManager, ADeliveryIsAnnouncedOnceAndConfirmedOnlyWhenItsWriteIsOnDisk) {
    ManagerFixture f;
    f.store.FinishInit();
    f.events.clear();
    // Pending tells the store to keep the transaction. Were it confirmed before the write, a crash
    // in between would lose a paid purchase.
    EXPECT_EQ(f.store.Deliver("coins_100", "T1"), sp::PurchaseProcessingResult::Pending);
    EXPECT_EQ(f.events, std::vector<std::string>{"purchase true coins_100"});
    EXPECT_EQ(f.analytics.lines, std::vector<std::string>{"purchase coins_100 0.99 EUR receipt-T1 []"});
    // The flush puts the delivery on disk, and the frame lets the manager act on it. After both,
    // T1 is confirmed and nothing is left waiting.
    f.prefs->Flush();
    f.Frame();
    EXPECT_EQ(f.store.confirmed, std::vector<std::string>{"T1"});
    EXPECT_EQ(f.manager->pendingConfirmations(), 0u);

    // The store delivers the same transaction again (its confirmation was lost): no second credit.
    EXPECT_EQ(f.store.Deliver("coins_100", "T1"), sp::PurchaseProcessingResult::Pending);
    f.prefs->Flush();
    f.Frame();
    EXPECT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.store.confirmed, (std::vector<std::string>{"T1", "T1"}));

    // An unlisted product: logged, no event, confirmed at once.
    EXPECT_EQ(f.store.Deliver("gems_5", "T2"), sp::PurchaseProcessingResult::Complete);
    EXPECT_EQ(f.events.size(), 1u);
    EXPECT_EQ(f.analytics.lines.size(), 1u);
}

TEST(PurchaseManager, WithoutPreferencesADeliveryIsConfirmedAtOnce) {
    // With no preferences there is no write to wait for, so the answer is Complete straight away.
    ManagerFixture f(false);
    f.store.FinishInit();
    EXPECT_EQ(f.store.Deliver("coins_300", "T9"), sp::PurchaseProcessingResult::Complete);
    EXPECT_EQ(f.events.back(), "purchase true coins_300");
}

TEST(PurchaseManager, RestoreAnswersThroughTheStoreOfThePlatformOrFails) {
    {
        ManagerFixture f;
        f.manager->RestorePurchases();  // not initialised: only a log line
        EXPECT_TRUE(f.events.empty());
        f.store.FinishInit();
        f.manager->RestorePurchases();
        // Stops the test here if no callback was stored, since calling an empty std::function
        // throws.
        ASSERT_TRUE(f.store.restoreDone);
        f.store.restoreDone(true);
        EXPECT_EQ(f.events.back(), "restore true");
    }
    {
        ManagerFixture f(true, sp::AppStore::AppleAppStore);  // Android, but not Google Play
        f.store.FinishInit();
        f.manager->RestorePurchases();
        // The store was never asked, and the failure is announced during the call itself.
        EXPECT_FALSE(f.store.restoreDone);
        EXPECT_EQ(f.events.back(), "restore false");
    }
}

TEST(PurchaseManager, ASecondManagerNeitherReplacesTheFirstNorInitialisesTheStoreAgain) {
    ManagerFixture f;
    f.store.FinishInit();
    // The scene is already running when the second manager is added. The static instance must
    // still point to the first, and the store must have seen one Initialize call.
    auto& second = f.scene.CreateObject("Second").AddComponent<PurchaseManager>();
    EXPECT_EQ(PurchaseManager::instance, f.manager);
    EXPECT_NE(&second, f.manager);
    EXPECT_EQ(f.store.initializeCalls, 1);
    EXPECT_TRUE(f.store.deferred);
    // A deferred purchase is not paid yet, so it must not be announced: the single event is still
    // the init line.
    f.store.deferred(*f.store.collection.WithID("coins_100"));  // logged only
    EXPECT_EQ(f.events.size(), 1u);
}

}  // namespace
