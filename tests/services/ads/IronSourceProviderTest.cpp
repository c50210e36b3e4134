/*
 * Drives the IronSource adapter against the fixture's `agent` and checks what the ads manager, its
 * listeners and the caller of a show then see. A test sets the agent's flags, asks for an ad
 * through the manager or the adapter, and raises SDK events with `agent.OnWorker`. Those handlers
 * take effect only when the main thread next steps, so a check placed before `Step` or `Wait`
 * still sees the old state. The mapping of banner sizes is checked directly, as it needs no
 * events.
 */
#include <gtest/gtest.h>

#include "services/ads/AdsFixture.h"
#include "services/ads/providers/IronSourceProvider.h"
#include "support/CaseName.h"

using namespace Services::Ads;
using sdk::ironsource::IronSourceBannerPosition;
using sdk::ironsource::IronSourceBannerSize;

namespace {

class IronSourceTest : public AdsFixture {
  protected:
    // `StartInitialised` must come before the lookup, because the manager hands out its adapter as
    // a base pointer that is cast here to reach the IronSource methods. A fatal failure in SetUp
    // keeps the test body from running, so the tests use `network` without checking it again.
    void SetUp() override {
        Use({Entry(Provider::IronSource, 1)});
        StartInitialised();
        network = dynamic_cast<IronSourceProvider*>(manager->FindProvider(Provider::IronSource));
        ASSERT_NE(network, nullptr);
    }
    // Shows a rewarded video that is available and returns what its caller heard after `events` ran
    // on the SDK's thread and the grace for a late reward went by.
    Answer RewardedWith(const std::function<void(sdk::ironsource::IronSourceEvents&)>& events) {
        // The flag goes up before the preload so that the manager finds a video to show. The state
        // has to be Showing before the events are raised, otherwise they would not belong to this
        // show.
        agent.rewardedAvailable = true;
        manager->PreLoadAd(AdType::RewardedVideo);
        Answer a;
        Show(AdType::RewardedVideo, a);
        Step();
        EXPECT_EQ(network->GetStateRewarded(), AdState::Showing);
        agent.OnWorker(events);
        // Waits 0.1 s past the grace, so a delayed answer or a second one would already be in
        // `a.shown` when it is returned.
        Wait(IronSourceProvider::LATE_REWARD_GRACE + 0.1);
        return a;
    }
    IronSourceProvider* network = nullptr;
};

// SetUp has already initialised the adapter, so the three calls are there at the start. The second
// `Initialize` must add none, which is why the count stays at 3.
TEST_F(IronSourceTest, InitialisesTheSdkWithTheAppKeyOnce) {
    EXPECT_EQ(agent.calls,
              (std::vector<std::string>{"setAdaptersDebug", "validateIntegration", "init key-IronSource"}));
    EXPECT_TRUE(log.Contains("[AdsManager] IronSource Init = True"));
    network->Initialize();
    EXPECT_EQ(agent.calls.size(), 3u);
    EXPECT_EQ(network->GetStateBanner(), AdState::Init);
}

// The reward comes first and is remembered in a flag that the close turns into the answer true.
// The flag belongs to the class and not to one show, so a flag left set would count as a reward
// for the next video.
TEST_F(IronSourceTest, RewardThenCloseFinishes) {
    const Answer a = RewardedWith([](auto& e) {
        e.onRewardedVideoAdRewardedEvent.Raise({"p", "coins", 1});
        e.onRewardedVideoAdClosedEvent.Raise();
    });
    EXPECT_EQ(a.shown, std::vector<bool>{true});
    EXPECT_FALSE(IronSourceProvider::isReward()) << "the flag is clear after the close";
}

// Here the close finds no reward yet, so the adapter has to hold its answer back. The reward
// arrives within the grace and makes the answer true, and the vector shows that the close did not
// also report false.
TEST_F(IronSourceTest, CloseThenRewardFinishesToo) {
    const Answer a = RewardedWith([](auto& e) {
        e.onRewardedVideoAdClosedEvent.Raise();
        e.onRewardedVideoAdRewardedEvent.Raise({"p", "coins", 1});
    });
    EXPECT_EQ(a.shown, std::vector<bool>{true});
    EXPECT_FALSE(IronSourceProvider::isReward());
}

TEST_F(IronSourceTest, CloseWithoutRewardSkipsOnceTheGraceHasPassed) {
    agent.rewardedAvailable = true;
    manager->PreLoadAd(AdType::RewardedVideo);
    Answer a;
    Show(AdType::RewardedVideo, a);
    agent.rewardedAvailable = false;
    agent.OnWorker([](auto& e) { e.onRewardedVideoAdClosedEvent.Raise(); });
    // The two waits stand on either side of the limit: 0.1 s before the grace ends there is no
    // answer, and 0.2 s later, 0.1 s past it, the answer is false.
    Wait(IronSourceProvider::LATE_REWARD_GRACE - 0.1);
    EXPECT_TRUE(a.shown.empty());
    Wait(0.2);
    EXPECT_EQ(a.shown, std::vector<bool>{false});
}

TEST_F(IronSourceTest, InterstitialWithBothEndingEventsReportsOnce) {
    agent.interstitialReady = true;
    manager->PreLoadAd(AdType::Interstitial);
    int finished = 0;
    // Adds 1 for Finished and 0 for other states. `sub` has to stay in scope, as the subscription
    // ends with it.
    auto sub =
        manager->OnInterstitialState.SubscribeScoped([&](AdState s) { finished += s == AdState::Finished; });
    Answer a;
    Show(AdType::Interstitial, a);
    Step();
    agent.interstitialReady = false;
    agent.OnWorker([](auto& e) {
        e.onInterstitialAdShowSucceededEvent.Raise();
        e.onInterstitialAdClosedEvent.Raise();
    });
    Step();
    EXPECT_EQ(a.shown, std::vector<bool>{true});
    EXPECT_EQ(finished, 1);
}

// Requests made offline must stop before they reach the SDK, so the state becomes NoConnection and
// no load call is recorded.
TEST_F(IronSourceTest, WithoutNetworkNothingLoads) {
    online = false;
    network->RequestInterstitial();
    EXPECT_EQ(network->GetStateInterstitial(), AdState::NoConnection);
    network->RequestRewardedVideo();
    EXPECT_EQ(network->GetStateRewarded(), AdState::NoConnection);
    EXPECT_EQ(std::count(agent.calls.begin(), agent.calls.end(), "loadInterstitial"), 0);
    agent.interstitialReady = true;  // an ad loaded earlier is still shown
    // The readiness check also writes the state: it finds the ad in the SDK and moves NoConnection
    // to Ready without a new request.
    EXPECT_TRUE(network->IsReadyInterstitial());
    EXPECT_EQ(network->GetStateInterstitial(), AdState::Ready);
}

TEST_F(IronSourceTest, HandlersRunOnTheMainThreadOnly) {
    agent.OnWorker([](auto& e) { e.onInterstitialAdReadyEvent.Raise(); });
    EXPECT_EQ(network->GetStateInterstitial(), AdState::Init) << "nothing changes on the SDK's thread";
    EXPECT_TRUE(log.Contains("[AdsManager] IronSrc OnInterstitial Ready ")) << "the line is written there";
    Step();
    EXPECT_EQ(network->GetStateInterstitial(), AdState::Ready);
}

struct SizeCase {
    BannerSize size;
    int width, height;
    // Empty when the size has no counterpart in the network.
    std::optional<IronSourceBannerSize> expected;
};

class BannerSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BannerSizes, MapToTheNetworkSize) {
    const SizeCase c = GetParam();
    EXPECT_EQ(IronSourceProvider::GetBannerSize(c.size, c.width, c.height), c.expected);
}

// A custom size is passed on when both sides are usable, as with 320 by 50. A width of 0 or a
// height of -1 falls back to the standard BANNER. The value 9 names no size, so the result is
// empty even though its 320 by 50 would be valid.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BannerSizes,
    ::testing::Values(SizeCase{BannerSize::SMART, 0, 0, IronSourceBannerSize::Standard("SMART")},
                      SizeCase{BannerSize::BANNER, 0, 0, IronSourceBannerSize::Standard("BANNER")},
                      SizeCase{BannerSize::LARGE, 0, 0, IronSourceBannerSize::Standard("LARGE")},
                      SizeCase{BannerSize::RECTANGLE, 0, 0, IronSourceBannerSize::Standard("RECTANGLE")},
                      SizeCase{BannerSize::CUSTOM, 320, 50, IronSourceBannerSize::Custom(320, 50)},
                      SizeCase{BannerSize::CUSTOM, 0, 50, IronSourceBannerSize::Standard("BANNER")},
                      SizeCase{BannerSize::CUSTOM, 320, -1, IronSourceBannerSize::Standard("BANNER")},
                      SizeCase{static_cast<BannerSize>(9), 320, 50, std::nullopt}),
    [](const auto& info) { return testsupport::CaseName(info.index); });

TEST_F(IronSourceTest, BannerLoadsAtTheTopUnlessAskedForTheBottom) {
    const std::vector<std::pair<BannerPositon, IronSourceBannerPosition>> cases = {
        {BannerPositon::TOP, IronSourceBannerPosition::TOP},
        {BannerPositon::BOTTOM, IronSourceBannerPosition::BOTTOM},
        {static_cast<BannerPositon>(0), IronSourceBannerPosition::TOP}};
    for (const auto& [asked, loaded] : cases) {
        network->InitBanner(asked, BannerSize::BANNER, 0, 0);
        EXPECT_EQ(agent.bannerPosition, loaded);
    }
}

TEST_F(IronSourceTest, BannerMovesBetweenShowingAndHidden) {
    std::vector<bool> answers;
    manager->ShowBannerAD(BannerPositon::BOTTOM, BannerSize::LARGE, 0, 0,
                          [&](bool on) { answers.push_back(on); });
    // Until the SDK reports the load, the banner is Loading and a direct `ShowBanner` only writes
    // a log line.
    ASSERT_EQ(network->GetStateBanner(), AdState::Loading);
    network->ShowBanner();
    EXPECT_TRUE(log.Contains("[AdsManager] IronSrc can't show Banner! State = Loading"));
    agent.OnWorker([](auto& e) { e.onBannerAdLoadedEvent.Raise(); });
    Wait(0.2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    manager->HideBannerAD();
    EXPECT_EQ(network->GetStateBanner(), AdState::Finished);
    // The hidden banner is still loaded, so this second show answers inside the call, with no
    // event or step. `displayBanner` is counted once over both shows.
    manager->ShowBannerAD(BannerPositon::BOTTOM, BannerSize::LARGE, 0, 0,
                          [&](bool on) { answers.push_back(on); });
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(std::count(agent.calls.begin(), agent.calls.end(), "displayBanner"), 1);

    // A failed load also replaces the state of a banner that was already shown.
    agent.OnWorker([](auto& e) { e.onBannerAdLoadFailedEvent.Raise({606, "no fill"}); });
    Step();
    EXPECT_EQ(network->GetStateBanner(), AdState::Failed);
}

TEST_F(IronSourceTest, ClicksReachTheManagersEvent) {
    std::vector<std::pair<AdType, Provider>> clicks;
    auto sub = manager->OnClickAd.SubscribeScoped([&](AdType t, Provider p) { clicks.emplace_back(t, p); });
    // The SDK's click events carry neither the ad kind nor the network, so the adapter's handlers
    // have to add both.
    agent.OnWorker([](auto& e) {
        e.onBannerAdClickedEvent.Raise();
        e.onInterstitialAdClickedEvent.Raise();
    });
    Step();
    EXPECT_EQ(clicks,
              (std::vector<std::pair<AdType, Provider>>{{AdType::Banner, Provider::IronSource},
                                                        {AdType::Interstitial, Provider::IronSource}}));
}

}  // namespace
