// The settings popup through the state line and the real input path: the account row and the sign-in
// label for a guest and for a signed-in player, sign-out from the main view, and the sign-in view's way
// back. No cloud is configured here, so signing out only clears the account fields.
#include "SceneFixture.h"
#include "player/SaveController.h"

namespace {

class SettingsPopupTest : public SceneFixture {
  protected:
    SettingsPopupTest() { settings.dealAtLaunch = false; }

    void TapButton(const char* name) {
        const nlohmann::json b = app().State()["buttons"][name];
        ASSERT_TRUE(b["interactable"].get<bool>()) << name << " " << b;
        app().Tap(b["x"].get<float>(), b["y"].get<float>());
        app().Wait(0.6f);
    }
    // From the start screen: guest, the menu, its settings button.
    void OpenSettings() {
        TapButton("guest");
        TapButton("menu");
        TapButton("menuSettings");
    }
    nlohmann::json Screens() { return app().State()["screens"]; }
    PlayerData& record() { return m().save->playerData; }
};

TEST_F(SettingsPopupTest, GuestSeesTheSignInLabelAndTheGuestName) {
    Launch();
    app().Step(2);
    OpenSettings();
    const nlohmann::json s = Screens();
    EXPECT_EQ(s["settingsOpen"], true);
    EXPECT_EQ(s["settingsView"], "main");
    EXPECT_EQ(s["settingsLabel"], "Sign In");
    EXPECT_EQ(s["settingsName"], "Guest");
    EXPECT_EQ(s["signInDialog"], nullptr);
}

TEST_F(SettingsPopupTest, SignedInShowsTheFirstWordAndSignsOutFromTheMainView) {
    Launch();
    app().Step(2);
    record().usingFirebase = true;
    record().playerSaveType = PlayerSaveType::Facebook;
    record().userID = "uid-test2";
    record().username = "Grace Brewster Hopper";
    OpenSettings();
    nlohmann::json s = Screens();
    EXPECT_EQ(s["settingsName"], "Grace");
    EXPECT_EQ(s["settingsLabel"], "Sign Out");

    TapButton("signInOut");
    s = Screens();
    EXPECT_EQ(s["settingsLabel"], "Sign In") << "at once, without reopening";
    EXPECT_EQ(s["settingsName"], "Guest");
    EXPECT_EQ(s["settingsView"], "main");
    EXPECT_FALSE(record().usingFirebase);
    EXPECT_EQ(record().userID, "");
    EXPECT_EQ(record().playerSaveType, PlayerSaveType::Local);
    EXPECT_EQ(record().username, "Grace Brewster Hopper") << "the last name is kept";
    EXPECT_EQ(app().State()["cloud"]["usingFirebase"], false);
}

TEST_F(SettingsPopupTest, SignInOpensTheSignInViewAndBackOrGuestReturnWithoutSigningIn) {
    Launch();
    app().Step(2);
    OpenSettings();
    const PlayerData before = record();
    for (const char* way : {"socialBack", "guestSettings"}) {
        TapButton("signInOut");
        nlohmann::json s = app().State();
        EXPECT_EQ(s["screens"]["settingsView"], "signIn");
        EXPECT_EQ(s["buttons"]["facebook"]["interactable"], true);
        EXPECT_EQ(s["buttons"]["signInOut"]["visible"], false);
        TapButton(way);
        s = app().State();
        EXPECT_EQ(s["screens"]["settingsView"], "main") << way;
        EXPECT_EQ(s["screens"]["settingsLabel"], "Sign In") << way;
        EXPECT_EQ(s["buttons"]["signInOut"]["interactable"], true) << way;
    }
    EXPECT_EQ(record(), before);
    TapButton("settingsClose");
    EXPECT_EQ(Screens()["settingsOpen"], false);
}

}  // namespace
