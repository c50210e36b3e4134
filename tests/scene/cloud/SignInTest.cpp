// The sign-in providers' ends other than success: no network, a cancelled or refused device login (no
// alert), a failed Apple login (the sign-in error alert), and a whole session's log without a token.
#include "player/SaveController.h"
#include "player/cloud/CloudSaveController.h"
#include "player/social/AppleLogin.h"
#include "player/social/AppleLoginController.h"
#include "player/social/FacebookLogin.h"
#include "scene/cloud/CloudFixture.h"
#include "sdk/apple/SignInWithApple.h"
#include "services/ads/policy/GameAds.h"

namespace {

class SignInTest : public CloudFixture {
  protected:
    // The provider's three events, in order, with the frame each came in.
    struct Recorder {
        std::vector<std::pair<std::string, std::int64_t>> events;
        engine::SubscriptionSet subscriptions;
    };
    void Record(SocialLogin& login, Recorder& r) {
        r.subscriptions +=
            login.OnLoginStarted.SubscribeScoped([&] { r.events.emplace_back("started", frame()); });
        r.subscriptions +=
            login.OnLoginComplete.SubscribeScoped([&] { r.events.emplace_back("complete", frame()); });
        r.subscriptions += login.OnLoginFail.SubscribeScoped([&] { r.events.emplace_back("fail", frame()); });
    }
    static std::vector<std::string> Names(const Recorder& r) {
        std::vector<std::string> names;
        for (const auto& [name, at] : r.events)
            names.push_back(name);
        return names;
    }
};

TEST_F(SignInTest, NoNetworkFailsAtOnceWithoutAlertOrRequest) {
    LaunchDevice(1, [](engine::AppOptions& o) { o.offline = true; });
    Recorder r;
    Record(*m().accounts.facebook, r);
    TapButton("facebook");
    ASSERT_EQ(Names(r), (std::vector<std::string>{"started", "fail"}));
    EXPECT_EQ(r.events[0].second, r.events[1].second) << "in the same frame";
    EXPECT_TRUE(Logged("No internet connection"));
    ExpectNoAlert();
    EXPECT_EQ(app().State()["screens"]["signInDialog"], nullptr);
    EXPECT_EQ(app().State()["screens"]["loginVisible"], true);
    EXPECT_FALSE(record().usingFirebase);
}

TEST_F(SignInTest, CancelledOrRefusedDeviceLoginFailsWithoutAlert) {
    settings.ads.mode = engine::AdsOption::Sim;  // the ad policy listens to the sign-in
    LaunchDevice(1);
    const auto storedBefore = StoredRecord();  // the skins put on at start, stored as they are
    Recorder r;
    Record(*m().accounts.facebook, r);
    ASSERT_FALSE(StartFacebookLogin().empty());
    ASSERT_NE(m().ads.gameAds, nullptr);
    EXPECT_TRUE(m().ads.gameAds->blockPauseAds()) << "the ad policy ignores pauses during a sign-in";
    TapButton("dialogCancel");
    EXPECT_FALSE(m().ads.gameAds->blockPauseAds());
    EXPECT_EQ(Names(r), (std::vector<std::string>{"started", "fail"}));
    EXPECT_EQ(app().State()["screens"]["signInDialog"], nullptr);
    ExpectNoAlert();

    const std::string code = StartFacebookLogin();
    ASSERT_TRUE(Refuse(code));
    ASSERT_TRUE(StepUntil([&] { return r.events.size() == 4; }));
    EXPECT_EQ(Names(r), (std::vector<std::string>{"started", "fail", "started", "fail"}));
    EXPECT_TRUE(LoggedStarting("FB error: "));
    EXPECT_EQ(app().State()["screens"]["signInDialog"], nullptr);
    ExpectNoAlert();
    EXPECT_FALSE(record().usingFirebase);
    EXPECT_EQ(StoredRecord(), storedBefore) << "nothing was saved";
}

// Answers a login with an error, as the service does when the player backs out.
class FailingApple : public sdk::ISignInWithApple {
  public:
    void LoginWithAppleId(const std::string&,
                          std::function<void(const sdk::AppleLoginArgs&)> onLogin) override {
        onLogin({"The operation couldn't be completed.", ""});
    }
};

TEST_F(SignInTest, FailedAppleLoginShowsTheSignInErrorAlert) {
    LaunchDevice(1);
    EXPECT_EQ(app().State()["buttons"].contains("apple"), false);
    FailingApple apple;
    m().accounts.appleController->appleLogin = &apple;
    Recorder r;
    Record(*m().accounts.apple, r);
    m().accounts.apple->Login();  // its button is hidden on this platform
    app().Step(2);
    EXPECT_EQ(Names(r), (std::vector<std::string>{"started", "fail"}));
    EXPECT_TRUE(Logged("SIWA Errors occurred: The operation couldn't be completed."));
    EXPECT_EQ(app().State()["screens"]["alertText"], "Sign-in failed.\nPlease try again later.");
}

TEST_F(SignInTest, GraphMeAnswersTheLoggedInAccount) {
    LaunchDevice(1);
    SignIn("test3");
    std::map<std::string, std::string> info;
    bool failed = false;
    m().accounts.facebook->facebookSetup()->GetUserInfo([&](const auto& answer) { info = answer; },
                                                        [&] { failed = true; });
    ASSERT_TRUE(StepUntil([&] { return !info.empty() || failed; }));
    EXPECT_EQ(info["id"], "test3");
    EXPECT_EQ(info["name"], "Alan Turing");
}

TEST_F(SignInTest, AWholeSessionLogsNoToken) {
    LaunchDevice(1);
    SignIn("test1");
    now += 5;
    record().coins += 3;
    m().save->SaveData(true);
    ASSERT_TRUE(UploadsSettle());
    LaunchDevice(1);  // the start-up fetch refreshes the ID token
    ASSERT_TRUE(StepUntil([&] { return m().accounts.cloudSave->requestCompleted; }));
    TapButton("play");
    TapButton("menu");
    TapButton("menuSettings");
    TapButton("signInOut");
    EXPECT_FALSE(record().usingFirebase);

    const std::vector<std::string> secrets = server->store().IssuedSecrets();
    ASSERT_GE(secrets.size(), 4u) << "refresh, ID (two) and access tokens, the device code";
    // The log holds the session from the sign-in on: sign-in, uploads, the next launch's fetch, sign-out.
    EXPECT_TRUE(Logged("Credential login successfull"));
    EXPECT_TRUE(Logged("Firebase: save uploaded"));
    EXPECT_TRUE(Logged("Firebase get request complete"));
    for (const auto& line : log->lines()) {
        for (const std::string& secret : secrets)
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("auth="), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("access_token"), std::string::npos) << line.text;
    }
}

}  // namespace
