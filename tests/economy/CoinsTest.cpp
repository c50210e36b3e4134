/*
 * Plays cards onto and off the foundations of a headless table and follows the coin each one is
 * worth. Three values are watched: the balance in memory, the balance in the stored preferences
 * and the text of the counter. The first two change at once, while the counter waits for the
 * popped coin to finish spinning. The remaining tests start the effects directly and step the app
 * frame by frame to check the coins' movement and how they leave and return to their pool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "economy/Coin.h"
#include "economy/CoinController.h"
#include "economy/CoinVFX.h"
#include "economy/CoinsUI.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/system/Preferences.h"
#include "player/SaveController.h"
#include "scene/CoinsUi.h"
#include "scene/TableBuilder.h"
#include "support/HeadlessApp.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "ui/state/GameManager.h"

namespace {

// The table, a save controller starting at 3 coins, the counter and the coin effects, headless.
class CoinsTest : public ::testing::Test {
  protected:
    // The scene is built by a hook that fills `save`, `t` and `coins`. They point at objects of
    // the app's scene, so they are usable only while `app` lives. The balance is set to 3 before
    // the first frame, and the counter starts from it.
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::GameHooks hooks;
        hooks.buildScene = [this](engine::Runtime& rt) {
            engine::Scene& s = rt.scene();
            save = &s.CreateObject("SaveController").AddComponent<SaveController>();
            save->playerData.coins = 3;
            t = BuildTable(s, MakeTableSettings(), MakePlainTableArt());
            coins =
                BuildCoinsUi(s, *t.gameController, *t.camera, nullptr, CoinsUiSettings{}, MakeCoinsUiArt());
        };
        app = std::make_unique<testsupport::HeadlessApp>(hooks);
        app->Step();
    }

    // Card numbers count from 0, so an ace is number 0. Null if the table has no such card.
    Card* Ace(Suit suit) {
        for (Card* card : t.cardManager->GetCards()) {
            if (card->suit == suit && card->number == 0)
                return card;
        }
        return nullptr;
    }
    Foundation* Home(Suit suit) {
        for (Foundation* f : t.foundations) {
            if (f->suit == suit)
                return f;
        }
        return nullptr;
    }
    // Reads the record back from the preferences and not from the controller, so it proves that a
    // change was really saved. A record that cannot be read gives -999, which no balance in these
    // tests reaches.
    int Stored() {
        auto* prefs = app->scene().GetSystem<engine::Preferences>();
        auto record = PlayerData::FromJson(prefs->GetString(SaveController::PlayerDataKey, ""));
        return record ? record->coins : -999;
    }
    const std::string& Shown() { return coins.coinsUI->shownText(); }
    // Active coins of the pool (popping or flying).
    int ActiveCoins() {
        int n = 0;
        for (engine::SceneObject* o : app->scene().objects()) {
            if (o->activeInHierarchy() && o->GetComponent<Coin>())
                ++n;
        }
        return n;
    }
    // Spin time of a pop, after which the counter follows.
    float SpinSeconds() const {
        // One turn's duration times the number of turns.
        return coins.coinParams->rotationParams.duration * static_cast<float>(coins.coinParams->loops);
    }

    std::unique_ptr<testsupport::HeadlessApp> app;
    SaveController* save = nullptr;
    TableObjects t;
    CoinsUiObjects coins;
};

TEST_F(CoinsTest, EveryCardOntoAFoundationPaysACoinAndEveryCardOffOneTakesItBackEachStepSaved) {
    EXPECT_EQ(Shown(), "3") << "the counter starts with the stored balance";
    Card* ace = Ace(Suit::Hearts);
    ace->SetCardActive(true);
    ace->Open(false, false);
    ASSERT_TRUE(Home(Suit::Hearts)->AddCard(ace, false));
    EXPECT_EQ(save->playerData.coins, 4);
    EXPECT_EQ(Stored(), 4);
    EXPECT_EQ(Shown(), "3") << "the counter waits for the popped coin";
    EXPECT_EQ(ActiveCoins(), 1);
    // The extra 0.05 s is three frames at 60 frames per second, enough for the end of the spin to
    // be processed.
    app->Wait(SpinSeconds() + 0.05f);
    EXPECT_EQ(Shown(), "4");

    ASSERT_EQ(Home(Suit::Hearts)->TakeCard(), ace);
    EXPECT_EQ(save->playerData.coins, 3);
    EXPECT_EQ(Stored(), 3);
    EXPECT_EQ(Shown(), "3") << "a coin taken back shows at once";

    // Nothing bounds the balance: a card taken off at 0 coins leaves a debt.
    ASSERT_TRUE(Home(Suit::Hearts)->AddCard(ace, false));
    // Written straight to memory, without a save: the -1 found in the store below can come only
    // from TakeCard.
    save->playerData.coins = 0;
    ASSERT_EQ(Home(Suit::Hearts)->TakeCard(), ace);
    EXPECT_EQ(save->playerData.coins, -1);
    EXPECT_EQ(Stored(), -1);
    EXPECT_EQ(Shown(), "-1");
}

TEST_F(CoinsTest, WithTheEffectOffACardPaysWithoutPopOrRefreshAndTheNextRefreshShowsTheFullBalance) {
    coins.coinVFX->vfxEnabled = false;
    Card* ace = Ace(Suit::Spades);
    ace->SetCardActive(true);
    ace->Open(false, false);
    ASSERT_TRUE(Home(Suit::Spades)->AddCard(ace, false));
    // Long enough for a late pop or refresh to show up, if there were one.
    app->Wait(2);
    EXPECT_EQ(save->playerData.coins, 4);
    EXPECT_EQ(Stored(), 4);
    EXPECT_EQ(ActiveCoins(), 0);
    EXPECT_EQ(Shown(), "3");

    coins.coinVFX->vfxEnabled = true;
    Card* clubs = Ace(Suit::Clubs);
    clubs->SetCardActive(true);
    clubs->Open(false, false);
    ASSERT_TRUE(Home(Suit::Clubs)->AddCard(clubs, false));
    app->Wait(SpinSeconds() + 0.05f);
    // 3 coins at the start, one paid silently and one with a pop. The counter reads the balance
    // instead of adding 1 to its text, which would give 4.
    EXPECT_EQ(Shown(), "5");
}

TEST_F(CoinsTest, APoppedCoinRisesFromTheBottomTowardsTheMiddleSpinsAndGoesBackToThePool) {
    int completions = 0;
    coins.coinVFX->AnimateCoin([&] { ++completions; });
    // Nothing else is in flight in a fresh scene, so the one active coin is the one just launched.
    Coin* coin = nullptr;
    for (engine::SceneObject* o : app->scene().objects()) {
        if (o->activeInHierarchy() && o->GetComponent<Coin>())
            coin = o->GetComponent<Coin>();
    }
    ASSERT_NE(coin, nullptr);
    const engine::Vec3 start = coin->transform().position();
    const float startY = coins.coinVFX->coinStartPos->transform().position().y;
    // Only the height is compared, because the coin may start to the side of the start position.
    EXPECT_FLOAT_EQ(start.y, startY);
    app->Wait(0.3f);
    const engine::Vec3 later = coin->transform().position();
    EXPECT_GT(later.y, start.y + 1) << "it jumps up";
    if (start.x != 0) {
        // The product is negative when the movement is opposite in sign to the start. From x = 2
        // to 1.5 it is -0.5 * 2 = -1, and from -2 to -1.5 it is 0.5 * -2 = -1.
        EXPECT_LT((later.x - start.x) * start.x, 0) << "pushed towards the middle";
    }
    EXPECT_NE(coin->transform().localEulerAngles(), (engine::Vec3{0, 0, 0})) << "it spins";

    const engine::Vec2 d = coins.coinVFX->animDurations;
    // The two durations together are the coin's whole way; 0.3 s of it has already passed.
    app->Wait(d.x + d.y + 0.05f);
    EXPECT_FALSE(coin->object().activeSelf());
    // The coin is put back at the start position as well as switched off, ready for its next use.
    EXPECT_EQ(coin->transform().position(), coins.coinVFX->coinStartPos->transform().position());
    EXPECT_EQ(coins.coinVFX->coinPool->queued(), static_cast<std::size_t>(CoinVFX::InitialPoolSize));
    EXPECT_EQ(completions, 1);
}

TEST_F(CoinsTest, ThePoolStartsWithSixCoinsAndGrowsByFiveAtTheSeventhCoinInFlight) {
    ObjectPoolQueue<Coin>& pool = *coins.coinVFX->coinPool;
    EXPECT_EQ(pool.made(), 6);
    // Six coins empty the queue without growing it: growth happens when a coin is asked for and
    // none is left.
    for (int i = 0; i < 6; ++i)
        coins.coinVFX->AnimateCoin({});
    EXPECT_EQ(pool.made(), 6);
    EXPECT_EQ(pool.queued(), 0u);
    coins.coinVFX->AnimateCoin({});
    // 6 + 5 = 11 made. With seven in flight, four wait in the queue, and all eleven are there once
    // the flights are over.
    EXPECT_EQ(pool.made(), 11);
    EXPECT_EQ(ActiveCoins(), 7);
    const engine::Vec2 d = coins.coinVFX->animDurations;
    app->Wait(d.x + d.y + 0.1f);
    EXPECT_EQ(ActiveCoins(), 0);
    EXPECT_EQ(pool.queued(), 11u);
}

TEST_F(CoinsTest, ASplashLaunchesOneCoinPerFrameAndReportsTheFirstArrivalOnce) {
    CoinVFX& vfx = *coins.coinVFX;
    const engine::Vec3 target = vfx.target->transform().position();
    int arrivals = 0;
    double arrivedAt = -1;
    const double start = app->scene().time().time();
    // Launches seven coins around the origin. The callback counts its calls, to show that it runs
    // once for the whole splash and not once per coin.
    vfx.SplashVFX(7, {0, 0, 0}, [&] {
        ++arrivals;
        arrivedAt = app->scene().time().time() - start;
    });
    // The first entry is taken before any frame has run: one coin leaves within the call itself.
    // The last frame adds none, which shows that the launches stop at seven.
    std::vector<int> launched{ActiveCoins()};
    for (int frame = 1; frame <= 7; ++frame) {
        app->Step();
        launched.push_back(ActiveCoins());
    }
    // Remembered while they are active, since an arrived coin is switched off and can then no
    // longer be told from the unused ones in the pool.
    std::vector<engine::SceneObject*> flying;
    for (engine::SceneObject* o : app->scene().objects()) {
        if (o->activeInHierarchy() && o->GetComponent<Coin>())
            flying.push_back(o);
    }
    EXPECT_EQ(launched, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7}));
    EXPECT_EQ(vfx.coinPool->made(), 11) << "the seventh coin made the pool grow";

    app->Wait(3);
    // The tolerance for the arrival time below is 3 / 60 = 0.05 s, or three frames at 60 frames
    // per second.
    EXPECT_EQ(arrivals, 1);
    // Scatter 0.5 s, then the flight.
    EXPECT_NEAR(arrivedAt, 0.5 + vfx.pathDuration, 3.0 / 60);
    EXPECT_EQ(ActiveCoins(), 0);
    EXPECT_EQ(vfx.coinPool->queued(), 11u);
    // Every coin ended on the counter.
    ASSERT_EQ(flying.size(), 7u);
    // Unlike a popped coin, a splashed one keeps its last position when it returns to the pool, so
    // the end of its flight can still be read here.
    for (engine::SceneObject* o : flying) {
        EXPECT_NEAR(o->transform().position().x, target.x, 1e-3);
        EXPECT_NEAR(o->transform().position().y, target.y, 1e-3);
    }
}

}  // namespace
