/*
 * Tests the start screen in a running scene: what it shows at launch, how play, continue and home
 * move between screen and deal, and how it fades and lays itself out. Each test calls Launch
 * itself, because options such as signedIn and gameAds must be known before the scene is built.
 * Input goes mostly through taps, and results are read from the state JSON, the captured log and
 * the components in t. Times are game time in frames of 1/60 s, so exact delays are compared with
 * one frame of tolerance.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "table/GameController.h"
#include "table/SpriteLayers.h"
#include "ui/audio/AudioManager.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/MenuTestScene.h"
#include "ui/popups/ConfirmationPopup.h"
#include "ui/state/GameManager.h"

namespace menutest {
namespace {

// The shortcuts below follow pointers in t, which are null until Launch has run.
class StartScreenTest : public MenuFixture {
  protected:
    StartScreen& screen() { return *t.screens.startScreen; }
    bool ScreenShown() { return State()["screens"]["startScreen"].get<bool>(); }
    int BackgroundLayer() { return t.backgroundCanvas->sortingLayer(); }
    // For buttons reached by pointer, such as the popup's yes and no. Unlike Tap it does not look
    // at visibility, so the caller must know that the button is on screen.
    void TapButton(engine::Button& button) {
        app->Tap(popuptest::HeadlessUiScene::Centre(*button.object().GetComponent<engine::UiRect>()));
    }
    // Steps frame by frame until `done` holds (at most `seconds`); the game time it held first, or -1.
    double TimeWhen(const std::function<bool()>& done, float seconds) {
        // Tests the condition before stepping, so one that already holds returns the present time.
        // For 2 s it looks 121 times, at frames 0 to 120.
        for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) {
            if (done())
                return app->now();
            Step();
        }
        return -1;
    }
};

TEST_F(StartScreenTest, LaunchShowsSignInAreaInsteadOfPlayAndNoContinue) {
    Launch();
    // A snapshot from before the guest press; the checks after the tap call State() again for that
    // reason.
    const auto s = State()["screens"];
    EXPECT_TRUE(s["startScreen"].get<bool>());
    EXPECT_FALSE(s["playVisible"].get<bool>());
    EXPECT_FALSE(s["continueVisible"].get<bool>());
    EXPECT_TRUE(s["loginVisible"].get<bool>());
    EXPECT_EQ(s["menuType"], "Start");
    // The exact count also shows that launching evaluates the continue button once, not
    // repeatedly.
    EXPECT_EQ(log->Count("can continue=False"), 1);
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Idle);
    EXPECT_EQ(BackgroundLayer(), SpriteLayers::MenuOverlay);

    Tap("guest");
    EXPECT_TRUE(State()["screens"]["playVisible"].get<bool>());
    EXPECT_FALSE(State()["screens"]["loginVisible"].get<bool>());
    EXPECT_TRUE(Button("play")["interactable"].get<bool>());
}

TEST_F(StartScreenTest, SignedInPlayerSeesPlayAtOnce) {
    SceneOptions options;
    // With this set no guest press is needed, and the sign-in area must not appear at all.
    options.signedIn = true;
    Launch(options);
    EXPECT_TRUE(State()["screens"]["playVisible"].get<bool>());
    EXPECT_FALSE(State()["screens"]["loginVisible"].get<bool>());
}

TEST_F(StartScreenTest, PlayDealsAfterTheDelayFadesTheScreenAndGivesTheButtonsBackAfterASecond) {
    Launch();
    Tap("guest");
    // -1 marks an event that has not happened. The ASSERT_GE lines reject it before the
    // differences are taken, where it would give a misleading time.
    double pressedAt = -1, dealtAt = -1;
    // Both times are taken inside the callbacks, so frames that the tap itself may use do not
    // distort the measured delay.
    t.screens.playButton->onClick.Subscribe([&] { pressedAt = app->now(); });
    t.table.gameController->OnGameStarted.Subscribe([&] { dealtAt = app->now(); });
    Tap("play");
    ASSERT_GE(pressedAt, 0);
    EXPECT_TRUE(log->Contains("PlayButton enabled -> start game"));
    EXPECT_TRUE(log->Contains("PlayButton no gameAds"));
    EXPECT_FALSE(t.screens.playButton->enabled());
    EXPECT_FALSE(t.screens.continueButton->enabled());
    EXPECT_EQ(BackgroundLayer(), SpriteLayers::MenuOverlay);  // still up until the deal

    // The buttons are due 0.2 + 1.0 = 1.2 s after the press, so 2 s leaves room and still ends the
    // loop if they never return.
    const double backAt = TimeWhen([&] { return t.screens.playButton->enabled(); }, 2);
    ASSERT_GE(dealtAt, 0);
    // One frame is about 0.017 s, so a delay between roughly 0.183 s and 0.217 s passes.
    EXPECT_NEAR(dealtAt - pressedAt, 0.2, 1.0 / 60 + 1e-6);
    EXPECT_NEAR(backAt - dealtAt, 1.0, 1.0 / 60 + 1e-6);
    EXPECT_TRUE(t.screens.continueButton->enabled());
    EXPECT_EQ(gamesStarted, 1);
    EXPECT_EQ(BackgroundLayer(), SpriteLayers::BackgroundLayer);
    EXPECT_EQ(MenuType(), "Game");

    // The fade has long ended: layer off, its opacity and the logo's colour put back for the next show.
    EXPECT_FALSE(ScreenShown());
    EXPECT_FALSE(t.screens.startScreenCanvas->enabled());
    // Read although the layer is off: an alpha left at 0 would make the next unanimated show
    // invisible.
    EXPECT_FLOAT_EQ(screen().canvasGroup()->alpha, 1);
    EXPECT_FALSE(t.screens.logo->enabled());
    EXPECT_FLOAT_EQ(t.screens.logo->color().a, 1);
}

TEST_F(StartScreenTest, TwoQuickPressesStartOneDealAndTheSecondIsRefusedWithALogLine) {
    Launch();
    Tap("guest");
    Tap("play");
    Tap("play");  // within the 0.2 s: the button component is off, the press is refused
    // Longer than the 1.2 s a whole start takes, so a second deal would have been counted by now.
    Wait(1.5f);
    EXPECT_EQ(gamesStarted, 1);
    EXPECT_EQ(log->Count("PlayButton enabled -> start game"), 1);
    EXPECT_EQ(log->Count("PlayButton is disabled"), 1);
}

TEST_F(StartScreenTest, DealWaitsForTheInterstitialsCompletion) {
    // Declared before the options because the ad callback stores into it by reference and is
    // called long after Launch returns.
    std::function<void(bool)> completion;
    SceneOptions options;
    options.gameAds.areAdsEnabled = [] { return true; };
    // Stands for an ad that stays open: it keeps the completion and does not call it, leaving the
    // moment to the test.
    options.gameAds.ShowInterstitial = [&](std::function<void(bool)> done) { completion = std::move(done); };
    Launch(options);
    Tap("guest");
    Tap("play");
    EXPECT_TRUE(log->Contains("PlayButton gameAds"));
    // Five times the usual 0.2 s delay, so a deal that ignored the ad would already have started.
    Wait(1);
    ASSERT_TRUE(completion);
    EXPECT_EQ(gamesStarted, 0);  // the ad is still up

    double dealtAt = -1;
    t.table.gameController->OnGameStarted.Subscribe([&] { dealtAt = app->now(); });
    const double doneAt = app->now();
    completion(false);  // failed or skipped: the deal starts all the same
    Wait(0.5f);
    EXPECT_EQ(gamesStarted, 1);
    // The 0.2 s run from the ad's completion. Counted from the press, the deal would come more
    // than 1 s late.
    EXPECT_NEAR(dealtAt - doneAt, 0.2, 1.0 / 60 + 1e-6);
}

TEST_F(StartScreenTest, PlayDuringADealAsksFirstNoKeepsTheDealYesStartsANewOne) {
    Launch();
    PlayAndSettle();
    t.screens.menu->HomeButton();
    Step();
    // The launch logged the False form, so this count covers just the return to the start screen.
    EXPECT_EQ(log->Count("can continue=True"), 1);
    EXPECT_TRUE(State()["screens"]["continueVisible"].get<bool>());

    Tap("play");
    Wait(0.6f);
    EXPECT_TRUE(t.confirmation.popup->isVisible);
    EXPECT_EQ(gamesStarted, 1);
    EXPECT_FALSE(Button("play")["interactable"].get<bool>());  // under the question's underlay

    TapButton(*t.confirmation.popup->noButton);
    // Long enough for the popup to slide out and for the 0.2 s start delay, so a deal wrongly
    // started by No would show in gamesStarted.
    Wait(0.6f);
    EXPECT_FALSE(t.confirmation.popup->isVisible);
    EXPECT_EQ(gamesStarted, 1);
    EXPECT_EQ(continuePressed, 0);
    EXPECT_TRUE(ScreenShown());

    Tap("play");
    Wait(0.6f);
    TapButton(*t.confirmation.popup->yesButton);
    Wait(0.6f);
    // Yes raises OnGameContinuePressed together with a new deal, so a listener cannot take that
    // event to mean that the old deal was resumed.
    EXPECT_EQ(continuePressed, 1);
    EXPECT_EQ(gamesStarted, 2);
    EXPECT_FALSE(ScreenShown());
}

TEST_F(StartScreenTest, ContinueResumesTheDealOnTheTable) {
    Launch();
    PlayAndSettle();
    t.screens.menu->HomeButton();
    Step();
    EXPECT_EQ(MenuType(), "Start");
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Idle);

    Tap("continue");
    // Expected straight after the tap: continue has no 0.2 s delay as play does.
    EXPECT_EQ(gamesContinued, 1);
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Playing);
    EXPECT_EQ(MenuType(), "Game");
    EXPECT_EQ(BackgroundLayer(), SpriteLayers::BackgroundLayer);
    EXPECT_TRUE(t.screens.playButton->enabled());  // given back at once
    Wait(0.5f);
    EXPECT_FALSE(ScreenShown());
    // Still the one deal from PlayAndSettle, so the table was resumed and not dealt again.
    EXPECT_EQ(gamesStarted, 1);
}

TEST_F(StartScreenTest, HomeWhileTheMenuIsOpenShowsTheScreenAtOnceAndClosesTheMenuSilently) {
    Launch();
    PlayAndSettle();
    Tap("menu");
    Wait(1.5f);  // the open sound has ended
    ASSERT_TRUE(MenuOpen());
    // The launch may already have counted openings, so the later check is relative to this value.
    const int opened = startScreenOpened;

    Tap("menuHome");
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Idle);
    EXPECT_TRUE(ScreenShown());
    EXPECT_FLOAT_EQ(screen().canvasGroup()->alpha, 1);  // no fade in
    EXPECT_EQ(startScreenOpened, opened + 1);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(MenuType(), "Start");
    EXPECT_FALSE(t.screens.menuCanvas->enabled());
    // The wait above let the open sound finish, so a source playing now would mean that the menu
    // closed with a sound.
    EXPECT_FALSE(t.table.audioManager->sfxSource->isPlaying());
    EXPECT_TRUE(log->Contains("HomeButton"));
    EXPECT_TRUE(GameRunning());  // the deal stays for continue
    // Gives any menu animation still running time to end, to prove that none switches the canvas
    // back on.
    Wait(1);
    EXPECT_FALSE(t.screens.menuCanvas->enabled());
}

TEST_F(StartScreenTest, AnimatedShowFadesInAndCompletesOnce) {
    Launch();
    PlayAndSettle();
    int completed = 0;
    // Called directly because the home button shows the screen without a fade.
    screen().ShowStartScreen(true, [&] { ++completed; });
    EXPECT_FLOAT_EQ(screen().canvasGroup()->alpha, 0);
    EXPECT_EQ(completed, 0);
    // Lands inside the fade. The next wait reaches 0.5 s in total, when the fade must be over and
    // the callback has run once.
    Wait(0.2f);
    EXPECT_GT(screen().canvasGroup()->alpha, 0);
    EXPECT_LT(screen().canvasGroup()->alpha, 1);
    Wait(0.3f);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(screen().canvasGroup()->alpha, 1);
    EXPECT_FLOAT_EQ(t.screens.logo->color().a, 1);
}

// The logo stands over the play button in portrait; in landscape, too short for both in a column, the
// two sit side by side, and turning back restores the column.
TEST_F(StartScreenTest, LogoAndButtonsStackInPortraitAndSitSideBySideInLandscape) {
    Launch();
    Step(2);
    const auto centre = [](const engine::Component* c) {
        return c->object().GetComponent<engine::UiRect>()->ScreenRect().Center();
    };
    // Reads the rectangles anew on each call, so the same check serves before the turn and after
    // turning back.
    const auto expectColumn = [&] {
        const engine::Vec2 logo = centre(t.screens.logo), guest = centre(t.screens.guestButton);
        // Screen y grows downwards, so the smaller value is the higher one.
        EXPECT_LT(logo.y, guest.y);
        EXPECT_NEAR(logo.x, guest.x, 1.0f);
    };
    expectColumn();

    app->runtime().Resize(1920, 1080);
    Step(4);
    const engine::Vec2 logo = centre(t.screens.logo), guest = centre(t.screens.guestButton);
    // The logo's centre must be left of 768 and the button's right of 1152, at least 384 pixels
    // apart.
    EXPECT_LT(logo.x, 1920 * 0.4f);
    EXPECT_GT(guest.x, 1920 * 0.6f);

    app->runtime().Resize(1080, 1920);
    // The new size is not laid out at once; these frames let the viewport's change reach the
    // screens before positions are read.
    Step(4);
    expectColumn();
}

}  // namespace
}  // namespace menutest
