// The advertising test screen in its own scene (--scene ads-test), driven by its buttons through the
// input path and read through its state line.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/system/Reachability.h"
#include "scene/GameHooks.h"
#include "services/ads/AdsManager.h"
#include "support/HeadlessApp.h"

namespace {

// The destructor switches the manager's log off because the flag is static and the screen turns it
// on; left on, it would carry over into later tests.
class DemoScreenTest : public ::testing::Test {
  protected:
    DemoScreenTest() : app(MakeGameHooks(), 7, [](engine::AppOptions& o) { o.scene = "ads-test"; }) {}
    ~DemoScreenTest() override { Services::Ads::AdsManager::IsDebug = false; }

    nlohmann::json State() { return app.State(); }
    void Tap(const char* name) {
        // The position is read from the current state just before the tap, so a button that has
        // moved is still hit. A failed assertion leaves only this helper: the tap is skipped, but
        // the calling test goes on.
        const nlohmann::json b = State()["buttons"][name];
        ASSERT_TRUE(b["interactable"].get<bool>()) << name << " " << b;
        app.Tap(b["x"].get<float>(), b["y"].get<float>());
    }
    bool Interactable(const char* name) { return State()["buttons"][name]["interactable"].get<bool>(); }

    // Declared before the app, so it also captures what the app logs while starting and outlives
    // it.
    engine::LogCapture log;
    testsupport::HeadlessApp app;
};

TEST_F(DemoScreenTest, OpensWithTheLogOnAndNothingDrawn) {
    app.Step(2);
    EXPECT_TRUE(Services::Ads::AdsManager::IsDebug);
    const nlohmann::json s = State();
    EXPECT_EQ(s["demo"]["status"], "<b>INIT:</b>\nFalse\n");
    EXPECT_EQ(s["demo"]["banner"], "<b>BANNER:</b>\nNone (None)");
    // There is no banner to show yet, while loading can be asked for even before the networks are
    // initialised.
    EXPECT_FALSE(s["buttons"]["showBanner"]["interactable"].get<bool>());
    EXPECT_TRUE(s["buttons"]["loadBanner"]["interactable"].get<bool>());
    EXPECT_TRUE(s["buttons"]["init"]["interactable"].get<bool>());
}

TEST_F(DemoScreenTest, InitialisesLoadsAndShowsAnInterstitial) {
    app.Step(2);
    Tap("init");
    app.Wait(0.5f);
    EXPECT_FALSE(Interactable("init"));
    EXPECT_EQ(State()["demo"]["status"], "<b>INIT:</b>\nTrue\n");
    Tap("loadInterstitial");
    app.Step();
    EXPECT_EQ(State()["demo"]["interstitial"], "<b>INTERSTITIAL:</b>\nIronSource (Loading)");
    EXPECT_FALSE(Interactable("showInterstitial")) << "not while loading";
    // Long enough for the load to finish. The load button then stays disabled because an ad is at
    // hand, no longer because one is loading.
    app.Wait(1.6f);
    EXPECT_FALSE(Interactable("loadInterstitial")) << "ready: nothing to load";
    EXPECT_TRUE(log.Contains("[DEMO] Interstitial state: Ready"));
    Tap("showInterstitial");
    // The ad must be up and its close button usable by now, since Tap refuses a button that is not
    // interactable.
    app.Wait(3.2f);
    EXPECT_EQ(State()["ads"]["showing"], "Interstitial");
    Tap("adClose");
    app.Step();
    EXPECT_TRUE(log.Contains("[DEMO] Showed Interstitial ? True"));
    EXPECT_EQ(State()["demo"]["result"], "<color=green>IronSource Interstitial Showed!</color>");
}

TEST_F(DemoScreenTest, BannerShowsAndHidesThroughTheSameButton) {
    app.Step(2);
    Tap("init");
    app.Wait(0.5f);
    Tap("loadBanner");
    app.Wait(1.7f);
    nlohmann::json s = State();
    // The loaded banner appears by itself, without a tap on the show button. The first tap below
    // therefore hides it, and the second brings it back without another load.
    EXPECT_EQ(s["demo"]["banner"], "<b>BANNER:</b>\nIronSource (Showing)");
    EXPECT_TRUE(s["ads"]["bannerShown"].get<bool>());
    Tap("showBanner");
    app.Step();
    s = State();
    EXPECT_EQ(s["demo"]["banner"], "<b>BANNER:</b>\nIronSource (Finished)");
    EXPECT_FALSE(s["ads"]["bannerShown"].get<bool>());
    Tap("showBanner");
    app.Step();
    EXPECT_TRUE(State()["ads"]["bannerShown"].get<bool>());
}

TEST_F(DemoScreenTest, ARewardedVideoAskedBeforeAnyWasLoadedFailsAfterThirtySeconds) {
    app.Step(2);
    Tap("init");
    app.Wait(0.5f);
    Tap("showRewarded");
    // 29.5 s and then one more second put the checks on either side of the 30 s limit for a
    // request without an answer.
    app.Wait(29.5f);
    EXPECT_EQ(State()["demo"]["result"], "");
    app.Wait(1);
    EXPECT_TRUE(log.Contains("[DEMO] Showed RewardedVideo Failed! NoAds"));
    // The message names IronSource although no rewarded video was ever loaded.
    EXPECT_EQ(State()["demo"]["result"], "<color=red>IronSource RewardedVideo Fail!</color>");
}

}  // namespace
