/*
 * Drives the ads manager through AdsFixture, whose clock moves only with the frames a test steps,
 * so waits of many seconds pass without real waiting. A test usually fills the settings with
 * weighted networks, starts and initialises the scene, asks for an ad and then raises events of
 * the fake SDK. Those events come from another thread and reach the manager through the
 * main-thread pump, so at least one frame must follow before their effect is checked. Results are
 * read from the callbacks, the state events, the SDK's call list and the log.
 */
#include <gtest/gtest.h>

#include "services/ads/AdsFixture.h"
#include "services/ads/AdsManager.h"

using namespace Services::Ads;

namespace {

using ManagerTest = AdsFixture;

TEST_F(ManagerTest, TestAdAnswersAtOnceWithoutANetwork) {
    Use({Entry(Provider::IronSource, 1)});
    Start();
    Answer a;
    Show(AdType::Test, a);
    EXPECT_EQ(a.shown, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("[AdsManager] Test AD!"));
    // Init was never called, and the test ad does not bring the networks in by itself.
    EXPECT_TRUE(agent.calls.empty());
}

TEST_F(ManagerTest, BannerThroughShowAdIsRefused) {
    Start();
    Answer a;
    // The refusal comes within the call, through the failure callback, so no frame is stepped.
    Show(AdType::Banner, a);
    EXPECT_TRUE(a.shown.empty());
    EXPECT_EQ(a.failed, std::vector<std::string>{"Ad Type not supported!Use ShowBannerAD() method instead!"});
}

TEST_F(ManagerTest, SecondShowWhilePendingReplacesTheCallbacks) {
    Use({Entry(Provider::IronSource, 1)});
    StartInitialised();
    manager->PreLoadAd(AdType::Interstitial);  // draws IronSource, which starts loading
    Answer first, second;
    Show(AdType::Interstitial, first);
    Show(AdType::Interstitial, second);
    EXPECT_TRUE(log.Contains("[AdsManager] Interstitial already running!"));
    // Readiness is set before the event is raised, so the manager finds the ad ready when it
    // handles the event. The 30 frames that follow give it time to show the waiting ad.
    agent.interstitialReady = true;
    agent.OnWorker([](auto& e) { e.onInterstitialAdReadyEvent.Raise(); });
    Wait(0.5);
    agent.OnWorker([](auto& e) { e.onInterstitialAdClosedEvent.Raise(); });
    Step();
    // The one closing answers only the later request; the callbacks it replaced stay silent.
    EXPECT_TRUE(first.shown.empty());
    EXPECT_EQ(second.shown, std::vector<bool>{true});
}

TEST_F(ManagerTest, InitWithoutNetworkWaitsForTheConnectionNotice) {
    Use({Entry(Provider::IronSource, 1)});
    Start();
    online = false;
    manager->Init(true, false);
    Wait(1);
    EXPECT_TRUE(log.Contains("[AdsManager] No Internet Connection"));
    EXPECT_FALSE(manager->isInitialized());

    online = true;
    // The notice starts the initialisation that was put off offline, so the Init after it finds
    // one already running.
    manager->OnInternerConnection(true);
    EXPECT_TRUE(log.Contains("[AdsManager] OnInternerConnection : True"));
    manager->Init(true, false);
    EXPECT_TRUE(log.Contains("[AdsManager] Already Initializing..."));
    Wait(1);
    ASSERT_TRUE(manager->isInitialized());
    // The notice carries no preload flags, so they have to survive from the Init made offline. A
    // count of 2 would mean that the repeated Init had loaded as well.
    EXPECT_EQ(std::count(agent.calls.begin(), agent.calls.end(), "loadInterstitial"), 1)
        << "the preload flags of the first Init are kept";
    manager->Init(false, false);
    EXPECT_TRUE(log.Contains("[AdsManager] Already Initialized!"));
}

TEST_F(ManagerTest, FinishedAnswersTrueAndPreloadsTheNextNetwork) {
    Use({Entry(Provider::AdMob, 1)});
    StartInitialised(true);
    std::vector<AdState> states;
    // Subscribed after the preload, so the states it went through are not in the list. The log is
    // cleared for the same reason: the preload line checked below can only come from this show.
    auto sub = manager->OnInterstitialState.SubscribeScoped([&](AdState s) { states.push_back(s); });
    log.Clear();
    Answer a;
    Show(AdType::Interstitial, a);
    // No frame is stepped after Show: AdMob finishes within the call, and the next preload begins
    // there too.
    EXPECT_EQ(a.shown, std::vector<bool>{true});
    EXPECT_EQ(states, std::vector<AdState>{AdState::Finished});
    EXPECT_TRUE(log.Contains("[AdsManager] AdMob (PreLoadNextInterstitial) - Init"));
}

TEST_F(ManagerTest, FailureAnswersItsNameAndDoesNotPreload) {
    Use({Entry(Provider::IronSource, 1)});
    StartInitialised(true);
    Answer a;
    Show(AdType::Interstitial, a);
    log.Clear();
    // Only the load failure is raised, while the request is still waiting for its ad. It ends the
    // request with the state's name as the reason.
    agent.OnWorker([](auto& e) { e.onInterstitialAdLoadFailedEvent.Raise({509, "no fill"}); });
    Step();
    EXPECT_EQ(a.failed, std::vector<std::string>{"NoAds"});
    EXPECT_TRUE(log.Contains("[AdsManager] IronSrc OnInterstitial LoadFailed - code: 509 message: no fill"));
    // The log was cleared after the show, so these are just the lines of the failure.
    for (const std::string& line : log.Texts())
        EXPECT_EQ(line.find("PreLoadNext"), std::string::npos) << line;
    EXPECT_EQ(manager->GetProviderType(AdType::Interstitial), Provider::IronSource) << "the network stays";
}

TEST_F(ManagerTest, AllWeightsZeroReportsNoAdsAndKeepsTheFirstNetwork) {
    Use({Entry(Provider::AdMob, 0), Entry(Provider::FacebookAdNetwork, 0)});
    std::vector<AdState> states;
    // Subscribed before initialising, unlike above, because the preload inside Init is what
    // reports NoAds.
    auto sub = manager->OnInterstitialState.SubscribeScoped([&](AdState s) { states.push_back(s); });
    StartInitialised(true);
    EXPECT_TRUE(log.Contains("RandomList send null"));
    EXPECT_TRUE(log.Contains("[AdsManager] No Ads Providers with Interstitial Video!"));
    EXPECT_EQ(states, std::vector<AdState>{AdState::NoAds});
    // The draw yields nothing when the weights add up to zero, yet the type still has a network:
    // the first entry.
    EXPECT_EQ(manager->GetProviderType(AdType::Interstitial), Provider::AdMob);
}

TEST_F(ManagerTest, ShowFallsBackToAReadyNetworkAfterSixSeconds) {
    Use({Entry(Provider::IronSource, 1), Entry(Provider::AdMob, 0)});
    StartInitialised(true);  // IronSource is drawn (AdMob has no weight) and loads for ever
    Answer a;
    Show(AdType::Interstitial, a);
    // 5.8 s and then 0.4 s more, 6.2 s in all, put the two checks on either side of the six-second
    // limit.
    Wait(5.8);
    EXPECT_TRUE(a.shown.empty());
    Wait(0.4);
    EXPECT_TRUE(log.Contains("[AdsManager] IronSource (RequestInterstitial) - Timeout..."));
    // A weight of 0 keeps AdMob out of the draw but not out of the fallback.
    EXPECT_EQ(a.shown, std::vector<bool>{true}) << "AdMob was ready and answered";
    EXPECT_EQ(manager->currentProvider(), Provider::AdMob);
}

TEST_F(ManagerTest, ShowKeepsWaitingWhenNoOtherNetworkIsReady) {
    Use({Entry(Provider::IronSource, 1)});
    StartInitialised(true);
    Answer a;
    Show(AdType::Interstitial, a);
    // Well past the six-second fallback and still short of the 30 s after which a request is given
    // up, so the request is open when the ad becomes ready.
    Wait(20);
    EXPECT_TRUE(a.shown.empty());
    EXPECT_TRUE(a.failed.empty());
    EXPECT_TRUE(log.Contains("[AdsManager] IronSource (RequestInterstitial) - Timeout..."));
    agent.interstitialReady = true;
    agent.OnWorker([](auto& e) { e.onInterstitialAdReadyEvent.Raise(); });
    Wait(0.2);
    // Exactly one: the timeouts passed in the meantime have not piled up further shows.
    EXPECT_EQ(std::count(agent.calls.begin(), agent.calls.end(), "showInterstitial"), 1);
}

TEST_F(ManagerTest, SetupSkipsInvalidEntriesAndRejectsASecondEntryOfANetwork) {
    ProviderData noKey = Entry(Provider::AdMob, 1);
    noKey.Android.AppID.clear();
    ProviderData noNetwork = Entry(Provider::None, 1);
    Use({noKey, noNetwork, Entry(Provider::IronSource, 1), Entry(Provider::IronSource, 2)});
    // The scene has not been started, so this call itself has to build the list from the settings.
    // Of the four entries one has no key, one names no network and one repeats IronSource; the
    // first IronSource entry stays, with weight 1 and not 2.
    const auto& providers = manager->providers();
    ASSERT_EQ(providers.size(), 1u);
    EXPECT_EQ(providers[0]->provider(), Provider::IronSource);
    EXPECT_EQ(providers[0]->GetProbability(), 1);
    EXPECT_TRUE(
        log.Contains("[AdsManager] A second entry for IronSource is rejected: one entry per network"));

    manager->SetProviderProbability(Provider::AdMob, 5);  // not in the map: nothing
    manager->SetProviderProbability(Provider::IronSource, 4);
    EXPECT_EQ(providers[0]->GetProbability(), 4);
}

// A request that no network ever answers ends after 30 s with "NoAds"; a network that said the ad is
// on screen is trusted to report its end.
TEST_F(ManagerTest, RequestWithoutAnyAnswerEndsAfterThirtySeconds) {
    Use({Entry(Provider::AdColony, 1)});
    StartInitialised(false, false);
    Answer rewarded;
    Show(AdType::RewardedVideo, rewarded);  // no rewarded network was ever drawn
    Answer interstitial;
    manager->PreLoadAd(AdType::Interstitial);
    Show(AdType::Interstitial, interstitial);  // AdColony shows and never reports
    // The state Showing does not by itself hold off the limit: this request still ends with NoAds,
    // unlike the IronSource ad in the next test.
    EXPECT_EQ(manager->GetState(AdType::Interstitial), AdState::Showing);
    // Both requests were made in the same frame, so 29.9 s and 30.1 s lie on either side of the
    // limit for both.
    Wait(29.9);
    EXPECT_TRUE(rewarded.failed.empty());
    EXPECT_TRUE(interstitial.failed.empty());
    Wait(0.2);
    EXPECT_EQ(rewarded.failed, std::vector<std::string>{"NoAds"});
    EXPECT_EQ(interstitial.failed, std::vector<std::string>{"NoAds"});
    EXPECT_TRUE(log.Contains("[AdsManager] RewardedVideo request had no answer for 30 s: ended with NoAds"));
    EXPECT_TRUE(log.Contains("[AdsManager] Interstitial request had no answer for 30 s: ended with NoAds"));
}

TEST_F(ManagerTest, AnAdReportedOnScreenIsNotCutShort) {
    Use({Entry(Provider::IronSource, 1)});
    // Set before initialising, so the preload finds the ad ready and the show needs no ready
    // event.
    agent.interstitialReady = true;
    StartInitialised(true);
    Answer a;
    Show(AdType::Interstitial, a);
    Wait(0.2);
    ASSERT_EQ(manager->GetState(AdType::Interstitial), AdState::Showing);
    // Longer than the 30 s limit, which must not end an ad that is on screen; only the closing
    // does.
    Wait(40);
    EXPECT_TRUE(a.failed.empty());
    agent.OnWorker([](auto& e) { e.onInterstitialAdClosedEvent.Raise(); });
    Step();
    EXPECT_EQ(a.shown, std::vector<bool>{true});
}

TEST_F(ManagerTest, BannerThatNeverLoadsIsGivenUpAfterThirtySeconds) {
    Use({Entry(Provider::FacebookAdNetwork, 1)});
    Start();
    std::vector<bool> answers;
    manager->ShowBannerAD(BannerPositon::BOTTOM, BannerSize::BANNER, 0, 0,
                          [&](bool on) { answers.push_back(on); });
    // The missing initialisation is logged at once, but the callback hears nothing until the
    // limit: still silent at 29.8 s, false by 30.2 s.
    EXPECT_TRUE(log.Contains("[AdsManager] Banned ad is not initialized!"));
    Wait(29.8);
    EXPECT_TRUE(answers.empty());
    Wait(0.4);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

}  // namespace
