// The ads in the real game, through the state line and the input path a player uses: the interstitial
// before a deal, the 45 s between two, the one after coming back to the foreground, and what each
// --ads mode of the desktop network does to a deal.
#include "SceneFixture.h"
#include "engine/app/Runtime.h"
#include "engine/system/Reachability.h"
#include "player/social/FacebookLogin.h"
#include "scene/Autoplay.h"
#include "sdk/ads/AdPanels.h"
#include "services/ads/AdsManager.h"
#include "support/CaseName.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"

namespace {

class AdsSceneTest : public SceneFixture {
  protected:
    // From the end of a tap (one frame after its release) to the first frame of the deal: the deal
    // waits 0.2 s, 12 frames, after the release.
    static constexpr int kFramesFromTapToDeal = 12;

    AdsSceneTest() {
        settings.dealAtLaunch = false;
        settings.ads.mode = engine::AdsOption::Sim;
    }

    void Tap(const char* name) {
        const nlohmann::json b = app().State()["buttons"][name];
        ASSERT_TRUE(b["interactable"].get<bool>()) << name << " " << b;
        app().Tap(b["x"].get<float>(), b["y"].get<float>());
    }
    // Launches with the device online (whatever this machine's network), or offline.
    void LaunchWithNetwork(bool online = true) {
        Launch();
        app().scene().GetSystem<engine::Reachability>()->SetProbe([online] { return online; });
    }
    // Past the sign-in area, with the first interstitial loaded.
    void ToPlay(bool online = true) {
        LaunchWithNetwork(online);
        app().Wait(2);
        Tap("guest");
        app().Step(2);
    }
    nlohmann::json Ads() { return app().State()["ads"]; }
    bool Dealing() { return t().gameController->IsDealing(); }
    // Frames until the deal begins, at most `max`; -1 when it does not.
    int FramesUntilDeal(int max) {
        for (int i = 0; i <= max; ++i) {
            if (Dealing())
                return i;
            app().Step();
        }
        return -1;
    }
    // Closes the interstitial on screen once its close button shows.
    void CloseAd() {
        for (int i = 0; i < 600 && !app().State()["buttons"]["adClose"]["interactable"].get<bool>(); ++i)
            app().Step();
        Tap("adClose");
    }
};

TEST_F(AdsSceneTest, PlayShowsAnInterstitialAndDealsOnlyAfterItIsClosed) {
    ToPlay();
    ASSERT_EQ(Ads()["interstitial"]["state"], "Ready");
    Tap("play");
    app().Step(2);
    EXPECT_EQ(Ads()["showing"], "Interstitial");
    EXPECT_FALSE(app().State()["buttons"]["adClose"]["interactable"].get<bool>()) << "a countdown first";
    app().Wait(2.9f);
    EXPECT_FALSE(app().State()["buttons"]["adClose"]["visible"].get<bool>());
    app().Wait(0.2f);
    EXPECT_TRUE(app().State()["buttons"]["adClose"]["interactable"].get<bool>());
    EXPECT_FALSE(Dealing());

    // The close answers the ad in the tap's release frame: the deal starts as many frames after it
    // (0.2 s) as after a play without an ad.
    Tap("adClose");
    EXPECT_EQ(Ads()["showing"], nullptr);
    EXPECT_EQ(FramesUntilDeal(30), kFramesFromTapToDeal);
    Settle();
    app().Wait(2);
    EXPECT_EQ(Ads()["interstitial"]["state"], "Ready") << "the next one was preloaded";

    // Home and play again within 45 s: the deal starts at once.
    app().Wait(1.5f);
    Tap("menu");
    app().Wait(1);
    Tap("menuHome");
    app().Wait(1);
    Tap("play");
    app().Wait(1);
    Tap("confirmYes");
    EXPECT_GE(FramesUntilDeal(15), 0);
    EXPECT_EQ(Ads()["showing"], nullptr);
}

TEST_F(AdsSceneTest, ComingBackAfterFortyFiveSecondsShowsOne) {
    ToPlay();
    Tap("play");
    CloseAd();
    Settle();
    const double answered = Ads()["lastAd"];
    app().runtime().Pause(true);
    app().runtime().Pause(false);
    app().Step(2);
    EXPECT_EQ(Ads()["showing"], nullptr) << "too soon after the last one";

    app().Wait(static_cast<float>(45.2 - (app().runtime().simulatedSeconds() - answered)));
    app().runtime().Pause(true);
    app().Step();
    app().runtime().Pause(false);
    app().Step(2);
    EXPECT_EQ(Ads()["showing"], "Interstitial");
    CloseAd();
    app().Step(2);
    EXPECT_EQ(app().State()["gameState"], "Playing") << "the game goes on under it";
}

// The won game's end (the award over, the start screen back) asks for an interstitial, which the timer
// refuses within 45 s of the last one.
TEST_F(AdsSceneTest, AWonGameAsksForAnInterstitial) {
    ToPlay();
    Tap("play");
    CloseAd();
    Settle();
    app().Wait(2);  // the next interstitial has loaded
    t().progress->OnGameWonCompleted.Invoke();
    app().Step(2);
    EXPECT_EQ(Ads()["showing"], nullptr) << "within 45 s of the last";
    app().Wait(45);
    t().progress->OnGameWonCompleted.Invoke();
    app().Step(2);
    EXPECT_EQ(Ads()["showing"], "Interstitial");
}

// A sign-in leaves the game for the provider: coming back from it is not a return from the background.
TEST_F(AdsSceneTest, ASignInSuspendsTheAdOnComingBack) {
    ToPlay();
    ASSERT_NE(m().accounts.facebook, nullptr);
    app().Wait(46);
    m().accounts.facebook->OnLoginStarted.Invoke();
    app().runtime().Pause(true);
    app().Step();
    app().runtime().Pause(false);
    app().Step(2);
    EXPECT_EQ(Ads()["showing"], nullptr);
    m().accounts.facebook->OnLoginFail.Invoke();
    app().runtime().Pause(true);
    app().Step();
    app().runtime().Pause(false);
    app().Step(2);
    EXPECT_EQ(Ads()["showing"], "Interstitial") << "the block ends with the sign-in";
}

class AdsModeTest : public AdsSceneTest, public ::testing::WithParamInterface<engine::AdsOption> {};

TEST_P(AdsModeTest, DealWithoutAPanelAndNothingHangs) {
    settings.ads.mode = GetParam();
    ToPlay();
    Tap("play");
    if (GetParam() == engine::AdsOption::Off) {
        EXPECT_EQ(FramesUntilDeal(30), kFramesFromTapToDeal) << "no ad is asked for";
    } else {
        // The network is asked again and its load fails after 1.5 s.
        const int frames = FramesUntilDeal(150);
        EXPECT_GE(frames, 90);
        EXPECT_LE(frames, 110);
    }
    for (int i = 0; i < 120; ++i) {
        app().Step();
        ASSERT_EQ(Ads()["showing"], nullptr);
    }
    Settle();
}

INSTANTIATE_TEST_SUITE_P(Modes, AdsModeTest,
                         ::testing::Values(engine::AdsOption::Off, engine::AdsOption::NoFill),
                         [](const auto& info) {
                             return info.param == engine::AdsOption::Off ? std::string("Off") : "NoFill";
                         });

TEST_F(AdsSceneTest, ASlowLoadIsWaitedForPastTheTimeout) {
    settings.ads.mode = engine::AdsOption::Slow;
    LaunchWithNetwork();
    app().Step(5);
    Tap("guest");
    app().Step(2);
    const double pressed = app().runtime().simulatedSeconds();
    Tap("play");
    app().Wait(6.5f);
    EXPECT_EQ(Ads()["showing"], nullptr);
    EXPECT_FALSE(Dealing());
    EXPECT_EQ(Ads()["interstitial"]["state"], "Loading");
    for (int i = 0; i < 300 && Ads()["showing"].is_null(); ++i)
        app().Step();
    EXPECT_EQ(Ads()["showing"], "Interstitial");
    EXPECT_NEAR(app().runtime().simulatedSeconds() - pressed, 8, 0.5) << "when the load ended";
    CloseAd();
    EXPECT_GE(FramesUntilDeal(15), 0);
}

TEST_F(AdsSceneTest, WithoutANetworkTheDealStartsAtOnce) {
    ToPlay(false);
    EXPECT_FALSE(Ads()["initialized"].get<bool>());
    Tap("play");
    EXPECT_EQ(FramesUntilDeal(30), kFramesFromTapToDeal);
    EXPECT_EQ(Ads()["showing"], nullptr);
}

TEST_F(AdsSceneTest, AutoplayClosesTheAdsItMeets) {
    LaunchWithNetwork();
    int interstitials = 0;
    auto sub = m().ads.manager->OnInterstitialState.SubscribeScoped(
        [&](Services::Ads::AdState s) { interstitials += s == Services::Ads::AdState::Finished; });
    Autoplay autoplay(app().runtime(), m());
    const AutoplayResult r = autoplay.Run(3);
    EXPECT_EQ(r.invariantViolations, 0);
    EXPECT_GE(interstitials, 1);
    EXPECT_EQ(Ads()["showing"], nullptr);
}

}  // namespace
