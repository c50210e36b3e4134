/*
 * Runs the alert and confirmation popups in a stepped app and checks their slides, layers, event
 * counts and back key handling, and what they do to GameManager::CurrentGameState. The tests start
 * a slide and then advance frames with app.Step or FinishSlide: whatever changes at the start of a
 * slide is checked before the frames run, whatever changes at its end after them. The game state
 * is static and so shared by both popups, while shows and hides are counted per popup.
 */
#include "engine/input/Key.h"
#include "ui/popups/PopupFixture.h"

namespace popuptest {
namespace {

TEST_F(PopupFixture, BuiltPopupsStartHiddenAndLeaveTheGameStateAlone) {
    // The casts give both elements the type Popup*, since a braced list in a range-for needs one
    // common type.
    for (Popup* p : {static_cast<Popup*>(alert.popup), static_cast<Popup*>(confirmation.popup)}) {
        EXPECT_FALSE(p->isVisible);
        EXPECT_FALSE(LayerOn(*p));
        ExpectAnchors(*p, Popup::kHiddenMin, Popup::kHiddenMax);
    }
    EXPECT_FALSE(underlay->underlayImage->enabled());
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Playing);
}

TEST_F(PopupFixture, ShowSlidesInAndPausesTheTableThenHideSlidesOutAndHidesAtTheEnd) {
    Popup& p = *alert.popup;
    engine::Tween show = p.ShowTween();
    EXPECT_TRUE(show.IsActive());
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Idle);
    EXPECT_TRUE(p.isVisible);
    EXPECT_TRUE(LayerOn(p));
    EXPECT_EQ(alertEvents.shows, 1);
    FinishSlide();
    EXPECT_FALSE(show.IsActive());
    ExpectAnchors(p, params.showTarget.min, params.showTarget.max);

    // A popup hidden over the start screen (Idle) still sets the table playing.
    GameManager::CurrentGameState = GameState::Idle;
    engine::Tween hide = p.HideTween();
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Playing);
    EXPECT_EQ(alertEvents.hides, 1);  // at the start of the hide
    app.Step(5);
    EXPECT_TRUE(p.isVisible);  // still visible while sliding out
    EXPECT_TRUE(LayerOn(p));
    FinishSlide();
    EXPECT_FALSE(hide.IsActive());
    EXPECT_FALSE(p.isVisible);
    EXPECT_FALSE(LayerOn(p));
    ExpectAnchors(p, Popup::kHiddenMin, Popup::kHiddenMax);
}

TEST_F(PopupFixture, ShowDuringHideKeepsTheLayerOnAndEndsShown) {
    Popup& p = *alert.popup;
    p.ShowTween();
    FinishSlide();
    engine::Tween hide = p.HideTween();
    app.Step(10);
    p.ShowTween();
    EXPECT_FALSE(hide.IsActive());  // stopped, never completed
    // The interrupted hide must not switch the layer off at the moment it would have ended, so
    // every one of the 40 frames is checked and not just the last. They also give the second show
    // time to reach its target.
    for (int i = 0; i < 40; ++i) {
        app.Step();
        ASSERT_TRUE(LayerOn(p)) << "frame " << i;
        ASSERT_TRUE(p.isVisible);
    }
    ExpectAnchors(p, params.showTarget.min, params.showTarget.max);
    EXPECT_EQ(alertEvents.shows, 2);
    EXPECT_EQ(alertEvents.hides, 1);
}

TEST_F(PopupFixture, DestroyingAPopupStopsItsSlide) {
    Popup& p = *alert.popup;
    // The handle is held outside the popup, so the tween can still be queried once the popup is
    // gone.
    engine::Tween show = p.ShowTween();
    app.scene().Destroy(p.object());
    app.Step();
    EXPECT_FALSE(show.IsActive());
}

struct BackKeyCase {
    engine::Key key;
    const char* name;
};

class BackKeyTest : public PopupFixture, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, OnePressClosesEveryVisibleGamePopupOnce) {
    alert.popup->ShowAlert("Saved");
    confirmation.popup->OpenPopup();
    FinishSlide();
    app.PressKey(GetParam().key);
    // A hide is counted when its slide starts, so the press already shows here, while isVisible
    // drops only after FinishSlide.
    EXPECT_EQ(alertEvents.hides, 1);
    EXPECT_EQ(confirmationEvents.hides, 1);
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Playing);
    FinishSlide();
    EXPECT_FALSE(alert.popup->isVisible);
    EXPECT_FALSE(confirmation.popup->isVisible);

    // With nothing visible the key does nothing here.
    app.PressKey(GetParam().key);
    app.Step(3);
    EXPECT_EQ(alertEvents.hides, 1);
    EXPECT_EQ(confirmationEvents.hides, 1);
}

// gtest appends the returned name to the test name, so each name must be unique and use only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Keys, BackKeyTest,
                         ::testing::Values(BackKeyCase{engine::Key::Escape, "Escape"},
                                           BackKeyCase{engine::Key::Back, "Back"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupFixture, AHeldBackKeyClosesOnceAndLeavesHiddenPopupsAlone) {
    confirmation.popup->OpenPopup();
    FinishSlide();
    app.runtime().KeyDown(engine::Key::Escape);
    app.Step(10);  // held for ten frames: down only in the first
    EXPECT_EQ(confirmationEvents.hides, 1);
    EXPECT_EQ(alertEvents.hides, 0);  // the hidden alert is not closed
    app.runtime().KeyUp(engine::Key::Escape);
}

}  // namespace
}  // namespace popuptest
