/*
 * Takes the EngineAds, AdMob, AdColony and FacebookAdNetwork adapters through a request, a
 * readiness check and a show, and compares the state after each step with a table row. The rows
 * record what each adapter answers by itself, so two adapters may differ for the same kind and
 * connection. The remaining tests cover start-up and its log lines, the Facebook banner, and the
 * defaults and validity rule of the provider settings.
 */
#include <gtest/gtest.h>

#include "services/ads/AdsFixture.h"
#include "services/ads/providers/SimpleProviders.h"
#include "support/CaseName.h"

using namespace Services::Ads;

namespace {

// One adapter's answers for one ad kind: the state after a request, the readiness answer and the state
// after it, and what a show leaves (after the preload its report starts) and reports.
struct Row {
    Provider provider;
    AdType kind;
    bool online;
    AdState afterRequest;
    AdState afterReadyCheck;
    AdState afterShow;
    // Empty means that the show raises no state event at all.
    std::optional<AdState> reported;
};

// GoogleTest finds this by argument-dependent lookup when it prints a row. The connection is part
// of the text because some rows, such as the two EngineAds interstitials, differ only in that.
void PrintTo(const Row& r, std::ostream* os) {
    *os << ToString(r.provider) << " " << ToString(r.kind) << (r.online ? " online" : " offline");
}

// `AdsFixture` is already a GoogleTest fixture, so only the parameter interface is added.
// `TestWithParam` would bring in a second `Test` base.
class SimpleProviderRows : public AdsFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(SimpleProviderRows, AnswerFromTheirOwnState) {
    const Row r = GetParam();
    Use({Entry(r.provider, 1)});
    StartInitialised();
    // Set after the start, so the row's connection applies to the request and the later steps but
    // not to initialisation.
    online = r.online;
    std::vector<AdState> reports;
    // Both events feed one list, so an extra report from either kind makes it longer than expected
    // and fails the row.
    auto a = manager->OnInterstitialState.SubscribeScoped([&](AdState s) { reports.push_back(s); });
    auto b = manager->OnRewardedState.SubscribeScoped([&](AdState s) { reports.push_back(s); });
    AdProviderBase* p = manager->FindProvider(r.provider);
    ASSERT_NE(p, nullptr);
    // The state is read after each call because each call may change it. The readiness answer is
    // true in every row, even where the state is NoAds or NoConnection, so these adapters do not
    // derive it from their state.
    if (r.kind == AdType::Interstitial) {
        auto* ad = dynamic_cast<IInterstitialVideo*>(p);
        ad->RequestInterstitial();
        EXPECT_EQ(ad->GetStateInterstitial(), r.afterRequest);
        EXPECT_TRUE(ad->IsReadyInterstitial());
        EXPECT_EQ(ad->GetStateInterstitial(), r.afterReadyCheck);
        ad->ShowInterstitial();
        EXPECT_EQ(ad->GetStateInterstitial(), r.afterShow);
    } else {
        auto* ad = dynamic_cast<IRewardedVideo*>(p);
        ad->RequestRewardedVideo();
        EXPECT_EQ(ad->GetStateRewarded(), r.afterRequest);
        EXPECT_TRUE(ad->IsReadyRewardedVideo());
        EXPECT_EQ(ad->GetStateRewarded(), r.afterReadyCheck);
        ad->ShowRewardedVideo();
        EXPECT_EQ(ad->GetStateRewarded(), r.afterShow);
    }
    EXPECT_EQ(reports, r.reported ? std::vector<AdState>{*r.reported} : std::vector<AdState>{});
}

constexpr auto I = AdType::Interstitial;
constexpr auto R = AdType::RewardedVideo;
using S = AdState;

// AdMob online reads Ready after the show, not Finished, because the Finished report starts a
// preload and its request sets Ready again; offline the same request leaves NoConnection. AdColony
// keeps None until the show and reports nothing, so no preload follows and Showing remains.
INSTANTIATE_TEST_SUITE_P(
    Rows, SimpleProviderRows,
    ::testing::Values(Row{Provider::EngineAds, I, true, S::Loading, S::Loading, S::Showing, S::Finished},
                      Row{Provider::EngineAds, I, false, S::NoAds, S::NoAds, S::Showing, S::Finished},
                      Row{Provider::EngineAds, R, true, S::NoAds, S::NoAds, S::NoAds, S::Finished},
                      Row{Provider::EngineAds, R, false, S::Loading, S::Loading, S::Showing, S::Finished},
                      Row{Provider::AdMob, I, true, S::Ready, S::Ready, S::Ready, S::Finished},
                      Row{Provider::AdMob, I, false, S::NoConnection, S::NoConnection, S::NoConnection,
                          S::Finished},
                      Row{Provider::AdMob, R, true, S::Ready, S::Ready, S::Ready, S::Finished},
                      Row{Provider::AdColony, I, true, S::None, S::None, S::Showing, std::nullopt},
                      Row{Provider::AdColony, R, false, S::None, S::None, S::Showing, std::nullopt},
                      Row{Provider::FacebookAdNetwork, I, true, S::Ready, S::Ready, S::Finished, S::Finished},
                      Row{Provider::FacebookAdNetwork, R, false, S::NoConnection, S::NoConnection,
                          S::NoConnection, S::Finished}),
    testsupport::PrintedCaseName());

using SimpleProviders = AdsFixture;

TEST_F(SimpleProviders, NamesAndInitialisation) {
    Use({Entry(Provider::EngineAds, 1), Entry(Provider::AdColony, 1), Entry(Provider::FacebookAdNetwork, 1)});
    StartInitialised();
    EXPECT_EQ(manager->FindProvider(Provider::FacebookAdNetwork)->Name(), "FacebookAdNetwork");
    EXPECT_TRUE(log.Contains("[AdsManager] EngineAds Init = True"));
    EXPECT_TRUE(log.Contains(" Initializing AdColony"));
    auto* colony = dynamic_cast<AdColonyProvider*>(manager->FindProvider(Provider::AdColony));
    EXPECT_TRUE(colony->IsInialized());
    EXPECT_TRUE(colony->allCallbacksEnabled());
}

TEST_F(SimpleProviders, AdColonyLogsItsInitialisationEvenWithTheLogOff) {
    // The switch is static and must be off before the start. The whole log is then compared, which
    // proves that the AdColony line is the only one written.
    AdsManager::IsDebug = false;
    Use({Entry(Provider::AdColony, 1)});
    StartInitialised();
    EXPECT_EQ(log.Texts(), std::vector<std::string>{" Initializing AdColony"});
}

TEST_F(SimpleProviders, FacebookBannerStaysLoadingAndOnlyLogsShowAndHide) {
    Use({Entry(Provider::FacebookAdNetwork, 1)});
    StartInitialised();
    auto* fb = dynamic_cast<FacebookAdNetworkProvider*>(manager->FindProvider(Provider::FacebookAdNetwork));
    // Nothing in this sequence moves the banner out of Loading, so both show and hide end in a log
    // line that names that state.
    fb->InitBanner(BannerPositon::TOP, BannerSize::BANNER, 0, 0);
    fb->ShowBanner();
    fb->HideBanner();
    EXPECT_EQ(fb->GetStateBanner(), AdState::Loading);
    EXPECT_TRUE(log.Contains("[AdsManager] FacebookAD can't show Banner! State = Loading"));
    EXPECT_TRUE(log.Contains("[AdsManager] FacebookAD can't Hide Banner! State = Loading"));
}

// A record is valid when it names a network and has a key for the platform in use, which is
// Android here. The key alone fails, adding AdMob passes, and moving the key to iOS fails again.
TEST(ProviderData, FreshRecordsAndValidity) {
    ProviderData fresh;
    EXPECT_EQ(fresh.provider, Provider::None);
    EXPECT_EQ(fresh.defaultProbability, 0);
    EXPECT_TRUE(fresh.Android.AppID.empty() && fresh.iOS.AppID.empty());
    EXPECT_FALSE(fresh.isValid());
    fresh.Android.AppID = "k";
    EXPECT_FALSE(fresh.isValid()) << "no network";
    fresh.provider = Provider::AdMob;
    EXPECT_TRUE(fresh.isValid());
    fresh.iOS.AppID = "k";
    fresh.Android.AppID.clear();
    EXPECT_FALSE(fresh.isValid()) << "only the current platform's key counts";

    AdsSettings settings;
    EXPECT_TRUE(settings.AutoStart);
    EXPECT_FALSE(settings.PreloadInterstitial);
    EXPECT_FALSE(settings.PreloadRewardedVideo);
    // The record is invalid at this point, as its Android key is gone, yet an adapter is made:
    // creation looks at the network only. A null manager is accepted, and None gives no adapter.
    EXPECT_EQ(fresh.GetNewProviderInstance(nullptr)->provider(), Provider::AdMob);
    fresh.provider = Provider::None;
    EXPECT_EQ(fresh.GetNewProviderInstance(nullptr), nullptr);
}

}  // namespace
