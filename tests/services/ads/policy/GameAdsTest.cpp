/*
 * Checks the policy that decides when an interstitial may be shown: 45 seconds of real time must
 * lie between attempts, and a return from the background counts as a request of its own. `At` sets
 * the clock and runs a frame, `Ask` makes a request, and `shows` counts the Finished reports that
 * come back from the manager. Sign-in and purchase flows block the background rule while they run.
 * Derived fixtures change only the list of networks.
 */
#include <gtest/gtest.h>

#include "player/social/SocialLogin.h"
#include "services/ads/AdsFixture.h"
#include "services/ads/policy/GameAds.h"

using namespace Services::Ads;

namespace {

// A sign-in provider whose flow a test runs by hand.
class HandLogin : public SocialLogin {
  public:
    void Login() override { InvokeStart(); }
    void Complete() { InvokeComplete(); }
    void Fail() { InvokeFail(); }
};

// The policy over a manager whose one network answers every interstitial at once (AdMob), in a
// scene whose real clock a test sets exactly.
class GameAdsTest : public AdsFixture {
  protected:
    // Called from SetUp, when the object is fully built, so an override in a derived fixture is
    // the one that runs.
    virtual std::vector<ProviderData> Networks() const { return {Entry(Provider::AdMob, 1)}; }
    void SetUp() override {
        ads = &scene.CreateObject("GameAds").AddComponent<GameAds>();
        ads->adsManager = manager;
        ads->debugEnabled = true;
        login = &scene.CreateObject("Login").AddComponent<HandLogin>();
        ads->socials = {login};
        ads->purchaseController = {&purchaseStart, &purchaseComplete};
        Use(Networks());
        StartInitialised(true);
        auto count = [this](AdState s) { shows += s == AdState::Finished; };
        // The subscription is a member so that it lasts for the whole test.
        _sub = manager->OnInterstitialState.SubscribeScoped(count);
    }
    // One frame at exactly this real time.
    void At(double seconds) {
        clock = seconds;
        scene.Frame(kFrame);
    }
    // Asks for an interstitial and returns the completion's answer.
    std::optional<bool> Ask() {
        // The completion writes to this local, so `Ask` suits only requests that are answered
        // before `ShowInterstitial` returns. An ad that stays on screen needs a variable that
        // outlives the call, like `first` in the long-ad test.
        std::optional<bool> answer;
        ads->ShowInterstitial([&](bool shown) {
            EXPECT_FALSE(answer.has_value()) << "called once";
            answer = shown;
        });
        return answer;
    }

    GameAds* ads = nullptr;
    int shows = 0;
    HandLogin* login = nullptr;
    engine::Event<> purchaseStart, purchaseComplete;

  private:
    engine::ScopedSubscription _sub;
};

// The limit is inclusive: after an ad at 10 s, a request at 54.9 s is refused and one at 55.0 s
// passes. The refusal must not move the timer, or repeated requests would push the next ad back
// for ever.
TEST_F(GameAdsTest, KeepsFortyFiveSecondsBetweenInterstitials) {
    At(10);
    EXPECT_EQ(Ask(), true) << "the first request goes to the manager at once";
    EXPECT_EQ(ads->lastAd(), 10);
    At(54.9);
    EXPECT_EQ(Ask(), false);
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(ads->lastAd(), 10) << "a refusal leaves the timer";
    EXPECT_TRUE(log.Contains("AD: can't show ad (timer) 54.900"));
    At(55.0);
    EXPECT_EQ(Ask(), true);
    EXPECT_EQ(shows, 2);
    EXPECT_TRUE(log.Contains("AD: Timer reset (post)"));
}

// No network at all: every interstitial fails with "NoAds".
class GameAdsWithoutNetworks : public GameAdsTest {
  protected:
    std::vector<ProviderData> Networks() const override { return {}; }
};

// A failure starts the 45 seconds as well, so after 100 s the manager is next asked at 145 s. The
// answer is false each time, and only the log tells a failed ad from a refusal, which is why it is
// cleared in between.
TEST_F(GameAdsWithoutNetworks, AFailedAdResetsTheTimer) {
    At(100);
    EXPECT_EQ(Ask(), false);
    EXPECT_TRUE(log.Contains("AD: failed: NoAds"));
    EXPECT_EQ(ads->lastAd(), 100);
    log.Clear();
    At(144.9);
    EXPECT_EQ(Ask(), false);
    EXPECT_FALSE(log.Contains("AD: failed: NoAds")) << "refused by the timer, not asked";
    At(145);
    EXPECT_EQ(Ask(), false);
    EXPECT_TRUE(log.Contains("AD: failed: NoAds"));
}

// An interstitial that stays on screen (its network reported it showing) past 45 s.
class GameAdsWithALongAd : public GameAdsTest {
  protected:
    std::vector<ProviderData> Networks() const override { return {Entry(Provider::IronSource, 1)}; }
};

TEST_F(GameAdsWithALongAd, ARequestWhileItsOwnIsOnScreenIsAnsweredFalse) {
    agent.interstitialReady = true;
    At(10);
    std::optional<bool> first;
    ads->ShowInterstitial([&](bool shown) { first = shown; });
    // By now 50 s have passed since the request, so the false answer comes from the ad still on
    // screen and not from the timer.
    At(60);
    EXPECT_EQ(Ask(), false) << "the ad asked at 10 s is still on screen";
    agent.OnWorker([](auto& e) { e.onInterstitialAdClosedEvent.Raise(); });
    Step();
    EXPECT_EQ(first, true) << "the first caller still hears its answer";
}

// After the ad at 10 s, the return at 50 s is only 40 s later and is refused, while the one at 60
// s is 50 s later and shows the second ad.
TEST_F(GameAdsTest, ResumeAfterFortyFiveSecondsShowsOne) {
    At(10);
    Ask();
    At(30);
    scene.Pause(true);
    EXPECT_TRUE(ads->wasPaused());
    At(50);
    scene.Pause(false);
    EXPECT_EQ(shows, 1) << "refused by the timer";
    At(60);
    scene.Pause(true);
    scene.Pause(false);
    EXPECT_EQ(shows, 2);
    EXPECT_TRUE(log.Contains("AD: app unpaused, try show ad"));
    EXPECT_TRUE(log.Contains("AD: OnApplicationPause True"));
}

TEST_F(GameAdsTest, SignInAndPurchaseBlockTheForegroundRule) {
    struct Flow {
        std::function<void()> start;
        std::function<void()> end;
    };
    // Each flow starts 100 s after the last, so a count that stays at 0 is due to the block and
    // not to the timer.
    double t = 100;
    // A failed sign-in has to lift the block just as a completed one does, otherwise returning
    // from the background would show no more ads.
    for (const Flow& flow : {Flow{[&] { login->Login(); }, [&] { login->Complete(); }},
                             Flow{[&] { login->Login(); }, [&] { login->Fail(); }},
                             Flow{[&] { purchaseStart.Invoke(); }, [&] { purchaseComplete.Invoke(); }}}) {
        t += 100;
        At(t);
        scene.Pause(true);  // a pause before the flow is forgotten by it
        flow.start();
        EXPECT_TRUE(ads->blockPauseAds());
        EXPECT_FALSE(ads->wasPaused());
        scene.Pause(true);
        scene.Pause(false);
        flow.end();
        EXPECT_FALSE(ads->blockPauseAds());
        scene.Pause(false);  // the pause during the block is forgotten too
        EXPECT_EQ(shows, 0);
    }
    EXPECT_TRUE(log.Contains("AD: DisablePauseAds"));
    EXPECT_TRUE(log.Contains("AD: EnablePauseAds"));
}

TEST_F(GameAdsTest, DisabledAdsDoNotListenButTheForegroundRuleStays) {
    GameAds& other = scene.CreateObject("Other").AddComponent<GameAds>();
    other.areAdsEnabled = false;
    other.adsManager = manager;
    other.purchaseController = {&purchaseStart, &purchaseComplete};
    Step();
    // Both policies share this event. The fixture's own policy is blocked by it and gets no
    // completion, so the ad counted below has to come from `other`, which did not listen.
    purchaseStart.Invoke();
    EXPECT_FALSE(other.blockPauseAds());
    At(500);
    scene.Pause(true);
    scene.Pause(false);
    EXPECT_GE(shows, 1);
}

}  // namespace
