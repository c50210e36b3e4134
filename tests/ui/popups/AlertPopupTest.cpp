/*
 * Tests the alert popup's text, its timer and its effect on the game state. The fixture builds the
 * alert with a duration of 2 s and starts in the Playing state; showing an alert sets Idle, and
 * the hide sets Playing again. OnPopupHide comes when the hide begins, so tests that need the
 * popup gone also call FinishSlide.
 */
#include "engine/input/Key.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupFixture.h"

namespace popuptest {
namespace {

TEST_F(PopupFixture, AlertShowsItsTextAndHidesAfterItsDuration) {
    const double start = app.now();
    alert.popup->ShowAlert("Not enough coins!");
    EXPECT_EQ(alert.popup->alertLabel->text(), "Not enough coins!");
    EXPECT_TRUE(alert.popup->isVisible);
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Idle);
    // 1.9 s is just short of the 2 s duration and the next wait reaches 2.1 s, so the two checks
    // enclose the moment of hiding.
    app.Wait(1.9f);
    EXPECT_EQ(alertEvents.hides, 0);
    app.Wait(0.2f);
    ASSERT_EQ(alertEvents.hides, 1);
    EXPECT_NEAR(alertEvents.lastHideAt - start, 2.0, HeadlessUiScene::kFrame + 1e-6);
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Playing);
    FinishSlide();
    EXPECT_FALSE(alert.popup->isVisible);
}

TEST_F(PopupFixture, ASecondAlertReplacesTheTextAtOnceAndRestartsTheTimer) {
    const double start = app.now();
    alert.popup->ShowAlert("first");
    app.Wait(1.0f);
    alert.popup->ShowAlert("second");
    EXPECT_EQ(alert.popup->alertLabel->text(), "second");
    EXPECT_EQ(alertEvents.shows, 2);
    app.Wait(1.5f);  // 2.5 s after the first: the first timer would have fired
    EXPECT_EQ(alertEvents.hides, 0);
    app.Wait(0.6f);
    ASSERT_EQ(alertEvents.hides, 1);
    // The second alert came at 1.0 s and restarted the 2 s, which gives 3.0 s. Two frames are
    // allowed because two timed steps add up.
    EXPECT_NEAR(alertEvents.lastHideAt - start, 3.0, 2 * HeadlessUiScene::kFrame);
}

TEST_F(PopupFixture, AnAlertDuringTheHideBringsThePopupBack) {
    alert.popup->ShowAlert("first");
    app.Wait(2.1f);  // the timer has started the hide
    ASSERT_EQ(alertEvents.hides, 1);
    // Interrupts the slide part of the way out, so the new alert must reverse a running animation.
    app.Step(5);
    alert.popup->ShowAlert("again");
    FinishSlide();
    EXPECT_TRUE(alert.popup->isVisible);
    EXPECT_TRUE(LayerOn(*alert.popup));
    ExpectAnchors(*alert.popup, params.showTarget.min, params.showTarget.max);
    EXPECT_EQ(alert.popup->alertLabel->text(), "again");
}

TEST_F(PopupFixture, AnAlertClosedEarlyIsNotHiddenAgainByItsOldTimer) {
    alert.popup->ShowAlert("closing early");
    app.Wait(0.5f);
    app.PressKey(engine::Key::Escape);
    EXPECT_EQ(alertEvents.hides, 1);
    EXPECT_FALSE(alert.popup->hideTimerRunning());
    // The start screen comes up meanwhile; a stale timer must not set the table playing.
    GameManager::CurrentGameState = GameState::Idle;
    // Reaches 2.5 s after the show, past the 2 s at which the old timer would have fired.
    app.Wait(2.0f);
    EXPECT_EQ(alertEvents.hides, 1);
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Idle);
}

TEST_F(PopupFixture, AlertTermIsTranslated) {
    alert.popup->ShowAlertTerm("Alert/NoCoins");
    EXPECT_EQ(alert.popup->alertLabel->text(), "Not enough coins!");
    // A term without a translation is shown as its own key, not as empty text.
    alert.popup->ShowAlertTerm("Alert/UnknownKey");
    EXPECT_EQ(alert.popup->alertLabel->text(), "Alert/UnknownKey");
}

}  // namespace
}  // namespace popuptest
