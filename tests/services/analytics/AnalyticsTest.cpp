/*
 * Sends events and purchases through the static facade and checks the log lines and the calls that
 * reach the engine, Firebase, Facebook and AppsFlyer fakes. An event goes to the modules in that
 * order, and each one converts the parameters to its service's form. Firebase is the exception in
 * timing: it caches events until its dependency check, completed from a worker, has been handled
 * on the main thread. The last two tests use the module registry and the parameter conversions
 * without a scene.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "services/analytics/AnalyticExtensions.h"
#include "services/analytics/AnalyticsModule_Firebase.h"
#include "services/analytics/AppsFlyerCallbacks.h"

namespace NEB::Services {
namespace {

using Calls = std::vector<std::string>;

class AnalyticsTest : public AnalyticsFixture {};

TEST_F(AnalyticsTest, EachSendLogsItsLineWithTheParametersAsJson) {
    Launch();
    // Firebase must be past its check first, since a module that is still caching would add its
    // own line and break the comparison with exactly one line.
    fake.firebase.CompleteFromWorker(sdk::DependencyStatus::Available);
    app->Step();
    struct Case {
        std::function<void()> send;
        const char* line;
    };
    // A bare name is logged without a params part, and a name with one text sends that text as a
    // parameter of value 1. The tutorial stage puts its number into the event name instead of a
    // parameter.
    const Case cases[] = {
        {[] { Analytics::SendLevelStart(3); },
         "[Analytic] SendEvent: \"level_start\", params: {\"level\":3}"},
        {[] { Analytics::SendTryPurchase("com.neb.coins_500"); },
         "[Analytic] SendEvent: \"in_app_purchase_try\", params: {\"com.neb.coins_500\":1}"},
        {[] { Analytics::SendEvent("game_start"); }, "[Analytic] SendEvent: \"game_start\""},
        {[] { Analytics::SendTutorialStage(3); }, "[Analytic] SendEvent: \"tutorial_stage_3\""},
        {[] { Analytics::SendVirtualCurrencyEarn("coins", 25); },
         "[Analytic] SendEvent: \"earn_virtual_currency\", params: {\"currency\":\"coins\",\"value\":25}"},
        {[] { Analytics::SendUpdateAchievement("first_win", 0.5f); },
         "[Analytic] SendEvent: \"unlock_achievement\", params: "
         "{\"achievement_id\":\"first_win\",\"value\":0.5}"},
        {[] { Analytics::SendLevelCompleteWithScore(2, 140); },
         "[Analytic] SendEvent: \"level_complete\", params: {\"level\":2,\"score\":140}"},
        {[] { Analytics::SendEvent("flag", "is_set"); },
         "[Analytic] SendEvent: \"flag\", params: {\"is_set\":1}"},
    };
    for (const Case& c : cases) {
        log.Clear();
        c.send();
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.line});
    }
}

// One event reaches all four modules before the next is sent. Without parameters, Facebook gets an
// empty map and AppsFlyer a single `value` of "1", and AppsFlyer turns numbers into text.
TEST_F(AnalyticsTest, ModulesGetEachEventInTheirOwnFormsAndOrder) {
    Launch();
    fake.firebase.CompleteFromWorker(sdk::DependencyStatus::Available);
    app->Step();
    fake.calls.clear();
    Analytics::SendEvent("game_start");
    Analytics::SendLevelStart(3);
    EXPECT_EQ(fake.calls, (Calls{
                              "engine CustomEvent game_start",
                              "firebase LogEvent game_start",
                              "facebook LogAppEvent game_start {}",
                              "appsflyer SendEvent game_start {\"value\":\"1\"}",
                              "engine CustomEvent level_start {\"level\":3}",
                              "firebase LogEvent level_start {\"level\":3}",
                              "facebook LogAppEvent level_start {\"level\":3}",
                              "appsflyer SendEvent level_start {\"level\":\"3\"}",
                          }));
    // Firebase takes a float as a double, the others keep it a float.
    fake.calls.clear();
    // 4.99 has no exact float form, so widening it to a double brings out the digits
    // 4.989999771118164, while the float prints as 4.99.
    Analytics::SendVirtualCurrencyEarn("coins", 4.99f);
    EXPECT_EQ(fake.Of("firebase"), Calls{"LogEvent earn_virtual_currency {\"currency\":\"coins\",\"value\":"
                                         "4.989999771118164}"});
    EXPECT_EQ(fake.Of("engine"),
              Calls{"CustomEvent earn_virtual_currency {\"currency\":\"coins\",\"value\":4.99}"});
    EXPECT_EQ(fake.Of("appsflyer"),
              Calls{"SendEvent earn_virtual_currency {\"currency\":\"coins\",\"value\":\"4.99\"}"});
}

TEST_F(AnalyticsTest, PurchasesTakeEachServicesFormAndOnlyTheEngineGetsTheReceipt) {
    Launch();
    fake.calls.clear();
    log.Clear();
    Analytics::SendPurchase(4.99, "EUR", "coins_500", "receipt-1", "");
    // The whole call list is compared, so it also shows that Firebase gets no purchase and that
    // the receipt stays out of the Facebook and AppsFlyer calls.
    EXPECT_EQ(
        fake.calls,
        (Calls{
            "engine Transaction coins_500 4.99 EUR receipt-1 []",
            "facebook LogPurchase 4.99 EUR {\"fb_content_id\":\"coins_500\",\"fb_content_type\":\"Purchase\","
            "\"fb_num_items\":4.99,\"fb_currency\":\"EUR\"}",
            "appsflyer SendEvent af_purchase "
            "{\"af_content_id\":\"coins_500\",\"af_content_type\":\"Purchase\","
            "\"af_revenue\":\"4.99\",\"af_currency\":\"EUR\"}",
        }));
    EXPECT_TRUE(log.lines().empty());  // the facade logs no purchase
    fake.calls.clear();
    // AppsFlyer takes the revenue as text with two decimals, so 10 becomes "10.00". Comparing its
    // position with the length of the expected prefix also proves that it follows directly after
    // the content type.
    Analytics::SendPurchase(10, "USD", "coins_big", "r", "s");
    EXPECT_EQ(fake.Of("appsflyer")[0].find("\"af_revenue\":\"10.00\""),
              std::string(
                  "SendEvent af_purchase {\"af_content_id\":\"coins_big\",\"af_content_type\":\"Purchase\",")
                  .size());
}

TEST_F(AnalyticsTest, SwitchedOffModulesGetNothingUntilSwitchedOnAgain) {
    Launch({{Type::Engine, true}, {Type::Firebase, false}, {Type::Facebook, true}, {Type::AppsFlyer, true}});
    ASSERT_EQ(Analytics::modules().size(), 3u);  // a module configured off is never created
    EXPECT_EQ(Analytics::FindModule(Type::Firebase), nullptr);
    AnalyticsModule* facebook = Analytics::FindModule(Type::Facebook);
    // Unlike a module configured off, this one stays in the list and can come back. What is sent
    // in the meantime is dropped and not kept for later, so only "b" arrives.
    facebook->SetEnable(false);
    EXPECT_FALSE(analytics->modulesData[2].isEnable);  // the entry and the module share their switch
    fake.calls.clear();
    Analytics::SendEvent("a");
    facebook->SetEnable(true);
    Analytics::SendEvent("b");
    EXPECT_EQ(fake.Of("facebook"), Calls{"LogAppEvent b {}"});
    EXPECT_EQ(fake.Of("engine"), (Calls{"CustomEvent a", "CustomEvent b"}));
}

TEST_F(AnalyticsTest, AnEmptyModuleListActsAsTheDefaultFourAfterItsErrorLine) {
    Launch({});
    // The error has to be the first line, which places the fallback before any module is created.
    // The default four then appear in the fixed order that sending relies on.
    EXPECT_EQ(log.lines().front().text, "[Analytic] modulesData == null");
    EXPECT_EQ(log.lines().front().level, engine::LogLevel::Error);
    ASSERT_EQ(Analytics::modules().size(), 4u);
    const Type order[] = {Type::Engine, Type::Firebase, Type::Facebook, Type::AppsFlyer};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Analytics::modules()[i].first, order[i]);
    EXPECT_TRUE(log.Contains("[Analytic] Init - Engine"));
    EXPECT_TRUE(log.Contains("[Analytic] Init - AppsFlyer"));
}

TEST_F(AnalyticsTest, AModuleThatThrowsIsLoggedAndTheOthersAreStillServed) {
    Launch();
    fake.firebase.CompleteFromWorker(sdk::DependencyStatus::Available);
    app->Step();
    // The engine module is served first, so a throw there would cost the other three their event
    // if it were not caught for each module separately.
    fake.throwIn = "engine";
    fake.calls.clear();
    log.Clear();
    EXPECT_NO_THROW(Analytics::SendEvent("game_won"));
    EXPECT_TRUE(log.Contains("[Analytic] Engine: SendEvent \"game_won\" failed: boom"));
    EXPECT_EQ(fake.calls.size(), 3u);  // Firebase, Facebook, AppsFlyer
    // A repeated parameter name: the map forms refuse it, Firebase's list form takes it.
    fake.throwIn.clear();
    fake.calls.clear();
    log.Clear();
    // The engine, Facebook and AppsFlyer forms are maps and throw on the second "a", so those
    // services get no call. Firebase's list form goes through, and its record shows the later
    // value, 2.
    Analytics::SendEvent("twice", {AnalyticParam("a", 1), AnalyticParam("a", 2)});
    EXPECT_EQ(fake.calls, Calls{"firebase LogEvent twice {\"a\":2}"});
    EXPECT_TRUE(
        log.Contains("[Analytic] Facebook: SendEvent \"twice\" failed: An item with the same key has already "
                     "been added. Key: a"));
    // Purchases have the same guard for each module as events, with a log line that names no
    // product.
    fake.throwIn = "facebook";
    EXPECT_NO_THROW(Analytics::SendPurchase(1, "EUR", "p", "r", ""));
    EXPECT_TRUE(log.Contains("[Analytic] Facebook: SendPurchase failed: boom"));
}

// The cache holds one entry for each event name. Level 2 replaces level 1 and also takes the later
// place, so the order sent is a, b, level_start with 2, then c.
TEST_F(AnalyticsTest, FirebaseHoldsEventsUntilItsCheckSaysAvailableThenSendsThemInOrder) {
    Launch();
    fake.calls.clear();
    Analytics::SendEvent("a");
    Analytics::SendLevelStart(1);
    Analytics::SendEvent("b");
    Analytics::SendLevelStart(2);  // a second of one name while holding: the later one is kept
    EXPECT_TRUE(fake.Of("firebase").empty());
    EXPECT_EQ(fake.Of("engine").size(), 4u);  // the others got every event at once
    EXPECT_TRUE(log.Contains("[Analytic] Firebase - Cached event: level_start"));

    log.Clear();
    fake.firebase.CompleteFromWorker(sdk::DependencyStatus::Available);
    EXPECT_TRUE(fake.Of("firebase").empty());  // handed to the main thread: nothing ran on the worker
    // The check has succeeded, but the module learns of it only in the next step. Until then it
    // must go on caching, or "c" would overtake the older events.
    Analytics::SendEvent("c");                 // before the hand-over runs: cached after the others
    app->Step();
    EXPECT_EQ(fake.Of("firebase"),
              (Calls{"LogEvent a", "LogEvent b", "LogEvent level_start {\"level\":2}", "LogEvent c"}));
    EXPECT_TRUE(log.Contains("[Analytic] Firebase status = Available"));
    EXPECT_TRUE(log.Contains("[Analytic] Firebase - SendEvent Cached event: level_start"));
    // With the cache sent, an event goes straight through without a step.
    Analytics::SendEvent("d");
    EXPECT_EQ(fake.Of("firebase").back(), "LogEvent d");
}

TEST_F(AnalyticsTest, FirebaseThatIsNotAvailableNeverSendsItsCachedEvents) {
    Launch();
    Analytics::SendEvent("a");
    fake.firebase.CompleteFromWorker(sdk::DependencyStatus::UnavilableMissing);
    // Several frames pass to show that the events are not merely late.
    app->Step(3);
    Analytics::SendEvent("b");
    EXPECT_TRUE(fake.Of("firebase").empty());
    EXPECT_TRUE(log.Contains("[Analytic] Firebase status = UnavilableMissing"));
    EXPECT_TRUE(
        log.Contains("[Analytic] Firebase - Could not resolve all Firebase dependencies: UnavilableMissing"));
    auto* firebase = dynamic_cast<AnalyticsModule_Firebase*>(Analytics::FindModule(Type::Firebase));
    ASSERT_NE(firebase, nullptr);
    // The cache keeps the event sent before the result and also the one sent after it.
    EXPECT_EQ(firebase->eventsCache().size(), 2u);
}

TEST_F(AnalyticsTest, SendingBeforeStartWarnsAndDrops) {
    // `Launch` normally does this, but here no facade is started.
    engine::Log::SetQuiet(true);
    Analytics::SendEvent("early");
    Analytics::SendPurchase(1, "EUR", "p", "r", "");
    // Both sends are dropped, but only the event writes the warning; the purchase goes without a
    // line.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"[Analytic] Can't send event! Not initialized!"});
    EXPECT_EQ(log.lines().front().level, engine::LogLevel::Warning);
    EXPECT_TRUE(fake.calls.empty());
}

TEST_F(AnalyticsTest, LevelUpAndHighScoreSetTheirUserPropertyFirst) {
    Launch();
    Analytics::SendLevelUp(7);
    Analytics::SendHighScore(900);
    // Firebase's check has not completed here, so user properties are passed on at once while the
    // events themselves wait in the cache.
    EXPECT_EQ(fake.firebase.userProperties,
              (std::vector<std::pair<std::string, std::string>>{{"level", "7"}, {"high_score", "900"}}));
    EXPECT_EQ(Analytics::recentEvents().back().name, "high_score");
}

TEST_F(AnalyticsTest, AppsFlyerStartsWithTheSceneKeyAndItsCallbacksObject) {
    Launch();
    EXPECT_FALSE(fake.appsFlyer.debug);
    EXPECT_TRUE(fake.appsFlyer.started);
    EXPECT_EQ(fake.appsFlyer.devKey, "Ab3dE5fG7hJ9kL2mN4pQ6r");
    // Of the two app identifiers set by the fixture, the Android one is used.
    EXPECT_EQ(fake.appsFlyer.appId, "com.example.game");
    const engine::SceneObject* callbacks = app->scene().Find("AppsFlyerCallbacks");
    ASSERT_NE(callbacks, nullptr);
    EXPECT_EQ(callbacks->transform().parent(), &analytics->transform());
    // The cast matters because the service was given the interface, whose address inside the
    // component may differ from that of the component itself.
    EXPECT_EQ(static_cast<sdk::IAppsFlyerConversionData*>(callbacks->GetComponent<AppsFlyerCallbacks>()),
              fake.appsFlyer.receiver);
    for (const auto& line : log.Texts())
        EXPECT_EQ(line.find("Ab3dE5fG7hJ9kL2mN4pQ6r"), std::string::npos) << line;  // the key is never logged
}

TEST_F(AnalyticsTest, FacebookIsAskedToInitialiseAndLosesEventsUntilItIs) {
    // Set before `Launch`, because the module looks at it when it starts and then asks for
    // initialisation.
    fake.facebook.initialized = false;
    Launch();
    EXPECT_EQ(fake.facebook.initCalls, 1);
    Analytics::SendEvent("lost");
    // Flipping the flag is enough, so the module reads it at each send. It has no cache like
    // Firebase's, and "lost" does not turn up later.
    fake.facebook.initialized = true;
    Analytics::SendEvent("kept");
    EXPECT_EQ(fake.Of("facebook"), Calls{"LogAppEvent kept {}"});
}

TEST_F(AnalyticsTest, PauseResumeAndQuitSendTheLifeEvents) {
    Launch();
    app->runtime().Pause(true);
    app->runtime().Pause(false);
    app->runtime().Quit();
    // The list is read after the quit, so it has to survive it. It holds just these three names,
    // which shows that the start itself sends no event.
    std::vector<std::string> names;
    for (const auto& e : Analytics::recentEvents())
        names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"app_background", "app_returned", "app_qiut"}));
}

TEST(AnalyticsRegistryTest, RegistryLinesAndDefaults) {
    engine::LogCapture log;
    EXPECT_EQ(AnalyticsModulesRegistry::CreateModule(nullptr), nullptr);
    // The value 9 belongs to no registered type. Both failures return null with a log line and do
    // not throw.
    AnalyticsModuleData unknown{static_cast<AnalyticsModule::Type>(9), true};
    EXPECT_EQ(AnalyticsModulesRegistry::CreateModule(&unknown), nullptr);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "[Analytic] Can't Create Module: data = null!",
                               "[Analytic] Can't Create Module: module with type = 9 is not register!",
                           }));
    EXPECT_EQ(log.lines()[1].level, engine::LogLevel::Info);
    std::vector<AnalyticsModuleData> list = AnalyticsModulesRegistry::GetDefaultModulesData();
    ASSERT_EQ(list.size(), 4u);
    list.push_back(unknown);
    const auto modules = AnalyticsModulesRegistry::CreateModulesList(list);
    ASSERT_EQ(modules.size(), 5u);
    EXPECT_NE(dynamic_cast<AnalyticsModule_Firebase*>(modules[1].get()), nullptr);
    // An unknown entry leaves a null in its place, so positions still match the data list and
    // whoever walks the list must allow for null.
    EXPECT_EQ(modules[4], nullptr);
}

TEST(AnalyticParamTest, TextFormsAndFirebaseForms) {
    using namespace AnalyticExtensions;
    const std::vector<AnalyticParam> params = {AnalyticParam("name", "Ann"), AnalyticParam("n", 3),
                                               AnalyticParam("f", 2.5f)};
    EXPECT_EQ(ToJson(params), "{\"name\":\"Ann\",\"n\":3,\"f\":2.5}");
    EXPECT_EQ(ToJson({}), "{}");
    EXPECT_EQ(params[0].typeCode(), 0);
    EXPECT_EQ(params[1].typeCode(), 1);
    EXPECT_EQ(params[2].typeCode(), 2);
    // Firebase's form widens an int to 64 bits and a float to a double. 2.5 is exact in both, so
    // it compares equal.
    EXPECT_EQ(ToParameters(params),
              (sdk::EventParams{{"name", std::string("Ann")}, {"n", std::int64_t{3}}, {"f", 2.5}}));
    EXPECT_EQ(ToStringDictionary(params), (StringDictionary{{"name", "Ann"}, {"n", "3"}, {"f", "2.5"}}));
    // A repeated name is refused even when the value types differ. The conversion itself throws;
    // catching is left to the caller, as the facade does when it sends to a module.
    EXPECT_THROW(ToDictionary({AnalyticParam("x", 1), AnalyticParam("x", "y")}), std::invalid_argument);
}

}  // namespace
}  // namespace NEB::Services
