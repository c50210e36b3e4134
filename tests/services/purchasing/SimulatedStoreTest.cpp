/*
 * Runs the simulated store through whole sessions, with a listener that writes down each answer as
 * text. A session is one StoreRun, and building another on the same ledger file plays a restart of
 * the game. Answers arrive while frames pass, so tests wait between asking and checking. Together
 * they fix what the ledger must remember: unconfirmed transactions and how far the numbering has
 * got.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "sdk/purchasing/SimulatedStore.h"
#include "support/TempDir.h"

namespace sp = sdk::purchasing;

namespace {

// Writes what the store tells the game and answers deliveries as the test says.
struct Listener : sp::IStoreListener {
    std::vector<std::string> lines;
    // Complete settles a transaction on delivery, while Pending leaves it unconfirmed on the
    // ledger. Set it before the delivery arrives.
    sp::PurchaseProcessingResult answer = sp::PurchaseProcessingResult::Complete;
    sp::IStoreController* controller = nullptr;
    void OnInitialized(sp::IStoreController& c, sp::IExtensionProvider&) override {
        controller = &c;
        lines.push_back("initialized " + std::to_string(c.products().all.size()));
    }
    void OnInitializeFailed(sp::InitializationFailureReason r) override {
        lines.push_back(std::string("init failed ") + sp::ToString(r));
    }
    sp::PurchaseProcessingResult ProcessPurchase(const sp::PurchaseEventArgs& a) override {
        lines.push_back("delivered " + a.purchasedProduct.definition.id + " " +
                        a.purchasedProduct.transactionID);
        return answer;
    }
    void OnPurchaseFailed(const sp::Product& p, sp::PurchaseFailureReason r) override {
        lines.push_back("failed " + p.definition.id + " " + sp::ToString(r));
    }
};

struct StoreRun {
    engine::Scene scene;
    sp::SimulatedStore* store = nullptr;
    Listener listener;

    StoreRun(const std::filesystem::path& ledger, sp::SimulatedStoreMode mode = sp::SimulatedStoreMode::Sim) {
        store = &scene.CreateObject("Store").AddComponent<sp::SimulatedStore>();
        // The ledger, mode and catalogue are set before the scene starts, and Initialize follows
        // only after that.
        store->ledgerFile = ledger;
        store->mode = mode;
        store->catalogue = {{"gp.coins100", "100 coins", 0.99, "0,99 €"}};
        scene.Start();
        sp::IDs ids;
        // Links the game's id to the catalogue, which knows the product only as gp.coins100. That
        // is how coins_100 gets its price.
        ids.Add("gp.coins100", sp::GooglePlayName);
        auto builder = sp::ConfigurationBuilder::Instance(store->Module());
        builder.AddProduct("coins_100", sp::ProductType::Consumable, ids);
        store->Initialize(listener, builder);
    }
    void Wait(float seconds) {
        // The extra frame makes up for the fraction cut off by the cast, so at least the asked
        // time passes: 0.5 s runs 31 frames.
        for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i)
            scene.Frame(1.0f / 60.0f);
    }
    // The product pointer is used unchecked, so let the store initialise first; the tests wait 0.5
    // s before buying.
    void Purchase() { store->InitiatePurchase(*store->products().WithID("coins_100")); }
};

struct SimulatedStoreTest : ::testing::Test {
    // The order of these three matters: the path comes from temp, and the ledger lies inside the
    // path.
    TempDir temp;  // a folder of this run's own, so runs of the test at the same time keep apart
    std::filesystem::path dir = temp.path();
    std::filesystem::path ledger = dir / "store-sim.json";
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(SimulatedStoreTest, InitialisesLaterAsGooglePlayAndBuyDeliversThroughTheDialog) {
    StoreRun run(ledger);
    EXPECT_EQ(run.store->Module().appStore(), sp::AppStore::GooglePlay);
    EXPECT_TRUE(run.listener.lines.empty());  // asynchronous
    run.Wait(0.5f);
    ASSERT_EQ(run.listener.lines, std::vector<std::string>{"initialized 1"});
    const sp::Product& p = *run.store->products().WithID("coins_100");
    EXPECT_EQ(p.definition.storeSpecificId, "gp.coins100");
    EXPECT_DOUBLE_EQ(p.metadata.localizedPrice, 0.99);
    EXPECT_EQ(p.metadata.isoCurrencyCode, "EUR");

    run.Purchase();
    // The purchase stays open in the dialog until Buy or Cancel is called.
    ASSERT_NE(run.store->dialogProduct(), nullptr);
    run.store->Buy();
    EXPECT_EQ(run.store->dialogProduct(), nullptr);
    EXPECT_EQ(run.store->unconfirmedCount(), 1);  // on the ledger before any delivery
    run.Wait(0.6f);
    EXPECT_EQ(run.listener.lines.back(), "delivered coins_100 GPA.SIM-1");
    EXPECT_EQ(run.store->unconfirmedCount(), 0);  // answered Complete

    run.Purchase();
    // Cancelling also reports through the listener, after some frames, and the failure carries the
    // game's product id.
    run.store->Cancel();
    run.Wait(0.1f);
    EXPECT_EQ(run.listener.lines.back(), "failed coins_100 UserCancelled");
}

TEST_F(SimulatedStoreTest, AnUnconfirmedDeliveryComesAgainAtTheNextStartAndOnRestoreAConfirmedOneNever) {
    {
        StoreRun run(ledger);
        // The delivery arrives but is not settled, so the count below stays at 1 even after the
        // listener has seen it.
        run.listener.answer = sp::PurchaseProcessingResult::Pending;
        run.Wait(0.5f);
        run.Purchase();
        run.store->Buy();
        run.Wait(0.6f);
        EXPECT_EQ(run.store->unconfirmedCount(), 1);
        bool restored = false;
        run.store->RestoreTransactions([&](bool ok) { restored = ok; });
        run.Wait(0.5f);
        EXPECT_TRUE(restored);
        // Once for the purchase and once for the restore, with the same transaction number, so a
        // game can recognise the repeat.
        EXPECT_EQ(
            std::count(run.listener.lines.begin(), run.listener.lines.end(), "delivered coins_100 GPA.SIM-1"),
            2);
    }
    {
        // The second start answers Complete by default: the old transaction follows the
        // initialisation without any purchase, and is then settled.
        StoreRun run(ledger);
        run.Wait(0.5f);
        ASSERT_EQ(run.listener.lines.size(), 2u);
        EXPECT_EQ(run.listener.lines[1], "delivered coins_100 GPA.SIM-1");
        EXPECT_EQ(run.store->unconfirmedCount(), 0);
    }
    {
        // At the third start nothing is outstanding, so initialisation is the only line.
        StoreRun run(ledger);
        run.Wait(0.5f);
        EXPECT_EQ(run.listener.lines, std::vector<std::string>{"initialized 1"});
        run.Purchase();
        run.store->Buy();
        run.Wait(0.6f);
        EXPECT_EQ(run.listener.lines.back(), "delivered coins_100 GPA.SIM-2");  // numbering goes on
    }
}

TEST_F(SimulatedStoreTest, TheModesFailTheWaysRealStoresDo) {
    {
        StoreRun run(ledger, sp::SimulatedStoreMode::FailInit);
        run.Wait(0.5f);
        EXPECT_EQ(run.listener.lines, std::vector<std::string>{"init failed PurchasingUnavailable"});
    }
    {
        StoreRun run(ledger, sp::SimulatedStoreMode::Decline);
        run.Wait(0.5f);
        run.Purchase();
        run.store->Buy();
        run.Wait(0.6f);
        EXPECT_EQ(run.listener.lines.back(), "failed coins_100 PaymentDeclined");
        // A declined payment leaves no entry behind, so no later start can deliver it.
        EXPECT_TRUE(run.store->ledger().empty());
    }
    {
        StoreRun run(ledger, sp::SimulatedStoreMode::Defer);
        int deferred = 0;
        run.store->RegisterPurchaseDeferredListener([&](const sp::Product&) { ++deferred; });
        run.Wait(0.5f);
        run.Purchase();
        run.store->Buy();
        // The listener is told during Buy itself, before another frame has run.
        EXPECT_EQ(deferred, 1);
        // The deferred payment goes through between about 4.8 and 5.1 seconds after Buy. Until
        // then the only line is the initialisation.
        run.Wait(4.8f);
        EXPECT_EQ(run.listener.lines.size(), 1u);
        run.Wait(0.3f);
        EXPECT_EQ(run.listener.lines.back(), "delivered coins_100 GPA.SIM-1");
    }
    std::filesystem::remove(ledger);
    {
        // The unnamed stream closes at the end of the statement, so the broken text is on disk
        // before the store reads it.
        std::ofstream(ledger) << "{ not json";
        StoreRun run(ledger);  // a damaged ledger is kept aside, the store works on
        run.Wait(0.5f);
        EXPECT_EQ(run.listener.lines, std::vector<std::string>{"initialized 1"});
        EXPECT_TRUE(std::filesystem::exists(ledger.string() + ".unreadable"));
    }
    // Left unset on purpose of the check: it is read only after a parse that returned true. An
    // unknown name returns false.
    sp::SimulatedStoreMode m;
    EXPECT_TRUE(sp::ParseSimulatedStoreMode("defer", m));
    EXPECT_EQ(m, sp::SimulatedStoreMode::Defer);
    EXPECT_FALSE(sp::ParseSimulatedStoreMode("free", m));
}

}  // namespace
