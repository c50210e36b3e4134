/*
 * Drives the coin shop from launch to balance, mostly by tapping what the JSON state lists and
 * then reading that state back. A purchase goes from a pack tap through the store dialog to a
 * credit, an alert and finally a confirmation, which is expected only after preferences are
 * flushed. The other cases cover failed purchases, restore timing, rewarded videos, spending coins
 * and a delivery with an unknown id. Each test launches the game before it sets coins or opens the
 * shop, because the balance and controllers belong to the running scene.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ShopFixture.h"
#include "economy/CoinVFX.h"
#include "economy/shop/IRewardedVideo.h"
#include "economy/shop/PurchaseController.h"
#include "engine/system/Preferences.h"
#include "player/SaveController.h"
#include "sdk/purchasing/SimulatedStore.h"
#include "services/purchasing/PurchaseManager.h"

using NEB::Services::Purchasing::PurchaseManager;

namespace {

// Counts the coins missing from the pool's queue: when all InitialPoolSize coins are queued the
// result is 0, and each one taken out adds 1.
int CoinsInFlight(const ShopFixture& f) {
    const CoinVFX* vfx = f.m().coins.coinVFX;
    return CoinVFX::InitialPoolSize - static_cast<int>(vfx->coinPool->queued());
}

struct PackCase {
    const char* id;
    int coins;
    // Highest number of coins expected out of the pool at once. It does not grow with the amount:
    // 300 coins fly as 3, 1000 as 1.
    int flights;
};

class CoinPackTest : public ShopFixture, public ::testing::WithParamInterface<PackCase> {};

TEST_P(CoinPackTest, BuyThroughTheStoreDialogCreditsThePackOnceAndFliesItsCoins) {
    const PackCase c = GetParam();
    Launch();
    SetCoins(10);
    OpenShop(true);
    nlohmann::json state = State();
    ASSERT_TRUE(state["store"]["initialized"].get<bool>());
    const nlohmann::json packs = state["shop"]["packs"];
    const auto found =
        std::find_if(packs.begin(), packs.end(), [&](const auto& p) { return p["id"] == c.id; });
    // Stops the test here if the id is not listed, since the end iterator must not be dereferenced
    // below.
    ASSERT_NE(found, packs.end());
    const nlohmann::json pack = *found;
    TapAt(pack);
    state = State();
    ASSERT_FALSE(state["store"]["dialog"].is_null());
    EXPECT_EQ(state["store"]["dialog"]["product"], std::to_string(c.coins) + " coins");
    EXPECT_EQ(state["store"]["dialog"]["price"], pack["price"]);
    EXPECT_TRUE(state["shop"]["loading"].get<bool>());
    TapButton("storeBuy");
    EXPECT_EQ(State()["store"]["unconfirmed"], 1);
    int most = 0;
    // Coins go back to the pool as they land, so a single reading could miss the peak; sampling
    // after every frame keeps the highest count.
    for (int frame = 0; frame < 90; ++frame) {
        app().Step(1);
        most = std::max(most, CoinsInFlight(*this));
    }
    EXPECT_EQ(most, c.flights);
    state = State();
    EXPECT_EQ(state["coins"], 10 + c.coins);
    EXPECT_EQ(state["screens"]["alertText"], "Thank you!\nYour purchase is complete.");
    app().runtime().preferences().Flush();
    app().Step(2);
    EXPECT_EQ(State()["store"]["unconfirmed"], 0);  // confirmed once the credit was on disk
    app().Wait(0.5f);
    EXPECT_FALSE(State()["shop"]["loading"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(Packs, CoinPackTest,
                         ::testing::Values(PackCase{"coins_300", 300, 3}, PackCase{"coins_100", 100, 2},
                                           PackCase{"coins_1000", 1000, 1}),
                         [](const auto& info) { return std::string(info.param.id); });

TEST_F(ShopFixture, ACancelledOrDeclinedPurchaseCreditsNothingAndSaysSo) {
    // Two ways to fail with one expected outcome: "sim" is cancelled in the dialog, while
    // "decline" is accepted there and refused by the store.
    for (const char* store : {"sim", "decline"}) {
        Launch(540, 960, store);
        SetCoins(10);
        OpenShop(true);
        TapAt(State()["shop"]["packs"][0]);
        TapButton(std::string(store) == "sim" ? "storeCancel" : "storeBuy");
        app().Wait(1.0f);
        const nlohmann::json state = State();
        EXPECT_EQ(state["coins"], 10) << store;
        EXPECT_EQ(state["screens"]["alertText"], "The purchase failed.\nYou have not been charged.") << store;
        EXPECT_FALSE(state["shop"]["loading"].get<bool>()) << store;
        EXPECT_EQ(state["store"]["unconfirmed"], 0) << store;
    }
}

TEST_F(ShopFixture, TheRestoreAlertComesTwoSecondsAfterTheAnswerAlsoWhenTheStoreNeverInitialised) {
    struct Case {
        const char* store;
        float answer;  // seconds until the store answers
        const char* alert;
    };
    for (const Case c : {Case{"sim", 0.3f, "Your purchases were restored."},
                         Case{"fail-init", 0, "Purchases could not be restored."}}) {
        Launch(540, 960, c.store);
        OpenShop(true);
        app().Wait(0.5f);  // the bottom strip shows once the shop is in
        TapButton("restore");
        EXPECT_TRUE(State()["shop"]["loading"].get<bool>()) << c.store;
        // The two waits bracket the two-second delay. For "sim" the answer comes at 0.3 s, so
        // there is no alert at 2.2 s and one at 2.4 s; for "fail-init" the readings fall at 1.9 s
        // and 2.1 s.
        app().Wait(c.answer + 1.9f);
        EXPECT_TRUE(State()["screens"]["alertText"].is_null()) << c.store;
        app().Wait(0.2f);
        EXPECT_EQ(State()["screens"]["alertText"], c.alert) << c.store;
        app().Wait(0.5f);
        EXPECT_FALSE(State()["shop"]["loading"].get<bool>()) << c.store;
    }
}

// Answers inside the call itself, so the balance can be checked right after the tap without
// stepping frames.
struct FakeVideo : IRewardedVideo {
    bool watched = true;
    void ShowRewardedVideo(std::function<void(bool)> onShow, std::function<void(std::string)>) override {
        onShow(watched);
    }
};

TEST_F(ShopFixture, FreeCoinsComeOnlyForAWatchedVideo) {
    Launch();
    SetCoins(0);
    FakeVideo video;
    PurchaseController& store = *m().shop.purchaseController;
    store.adsManager = &video;
    std::vector<std::string> events;
    // Declared after events so that it is destroyed first, as the handlers hold a reference to
    // that vector.
    engine::SubscriptionSet subs;
    subs += store.OnFreeCoinsTry.SubscribeScoped([&] { events.push_back("try"); });
    subs += store.OnFreeCoinsComplete.SubscribeScoped([&] { events.push_back("complete"); });
    OpenShop(true);
    TapButton("freeCoins");
    EXPECT_EQ(State()["coins"], store.freePack.coinsAmount);
    video.watched = false;
    TapButton("freeCoins");
    EXPECT_EQ(State()["coins"], store.freePack.coinsAmount);
    EXPECT_EQ(events, (std::vector<std::string>{"try", "complete", "try"}));
    store.adsManager = nullptr;  // the video goes with the test
}

TEST_F(ShopFixture, CanPurchaseTakesTheCoinsOnlyWhenThereAreEnough) {
    Launch();
    struct Case {
        int coins, amount;
        bool ok;
        int left;
    };
    // Covers the boundary: 50 of 50 succeeds and leaves 0, 49 is refused and stays untouched, and
    // a zero amount succeeds even with no coins.
    for (const Case c : {Case{50, 50, true, 0}, Case{49, 50, false, 49}, Case{0, 0, true, 0}}) {
        SetCoins(c.coins);
        EXPECT_EQ(PurchaseController::CanPurchase(c.amount), c.ok) << c.coins;
        EXPECT_EQ(SaveController::Instance()->playerData.coins, c.left) << c.coins;
    }
}

TEST_F(ShopFixture, EveryPackIsAProductAndAnUnknownDeliveryCreditsNothing) {
    Launch();
    const auto& products = m().shop.purchaseData->products;
    for (const auto& pack : m().shop.purchaseController->packs) {
        EXPECT_TRUE(std::any_of(products.begin(), products.end(), [&](const auto& p) {
            return p.EditorID == pack.id;
        })) << pack.id;
    }
    SetCoins(5);
    // Raised directly as a successful delivery, so only the unknown id can prevent a credit. The
    // log check shows that the controller received it; an unchanged balance alone would not.
    PurchaseManager::OnPurchase.Invoke(true, "gems_50");
    EXPECT_EQ(SaveController::Instance()->playerData.coins, 5);
    EXPECT_NE(
        std::find(logLines.begin(), logLines.end(),
                  "[PurchaseController] delivered product gems_50 matches no coin pack; no coins credited"),
        logLines.end());
}

}  // namespace
