/*
 * Tests the confirmation popup's buttons and looks, and the underlay behind it. Opening enables
 * the buttons and shows the underlay; the first answer disables both buttons at once, while the
 * popup is still sliding out. Tests call FinishSlide before tapping, because a button's centre
 * moves with the panel during a slide.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/popups/PopupFixture.h"

namespace popuptest {
namespace {

TEST_F(PopupFixture, ConfirmationButtonsAreDisabledByTheFirstClose) {
    int yesAnswers = 0;
    confirmation.popup->yesButton->onClick.Subscribe([&] { ++yesAnswers; });
    confirmation.popup->OpenPopup();
    FinishSlide();
    EXPECT_TRUE(underlay->isUnderlayVisible);

    // Measured with the popup at rest and used again for the second tap, which aims at the same
    // spot while the panel moves away.
    const engine::Vec2 yes =
        HeadlessUiScene::Centre(*confirmation.popup->yesButton->object().GetComponent<engine::UiRect>());
    app.Tap(yes);
    EXPECT_EQ(yesAnswers, 1);
    EXPECT_EQ(confirmationEvents.hides, 1);
    EXPECT_FALSE(confirmation.popup->yesButton->enabled());
    EXPECT_FALSE(confirmation.popup->noButton->enabled());
    EXPECT_FALSE(underlay->isUnderlayVisible);

    app.Tap(yes);  // the popup is still on screen, sliding out
    EXPECT_EQ(yesAnswers, 1);
    EXPECT_EQ(confirmationEvents.hides, 1);

    FinishSlide();
    EXPECT_FALSE(confirmation.popup->isVisible);

    // Opening again enables the buttons; No closes without answering yes.
    confirmation.popup->OpenPopup();
    // Checked before the slide ends: the buttons are enabled by opening, not by arriving.
    EXPECT_TRUE(confirmation.popup->yesButton->enabled());
    FinishSlide();
    app.Tap(HeadlessUiScene::Centre(*confirmation.popup->noButton->object().GetComponent<engine::UiRect>()));
    EXPECT_EQ(yesAnswers, 1);
    EXPECT_EQ(confirmationEvents.hides, 2);
}

TEST_F(PopupFixture, ConfirmationLooksFinished) {
    confirmation.popup->OpenPopup();
    FinishSlide();
    // Title and button labels come translated, the panel is a rounded sprite on screen.
    EXPECT_EQ(confirmation.frame.title->text(), "Are you sure?");
    // The label is found as the button's first child, so another child placed ahead of it would
    // break this lookup.
    auto* yesLabel = confirmation.popup->yesButton->object()
                         .transform()
                         .children()[0]
                         ->object()
                         .GetComponent<engine::Text>();
    ASSERT_NE(yesLabel, nullptr);
    EXPECT_EQ(yesLabel->text(), "Yes");
    ASSERT_NE(confirmation.frame.panel->object().GetComponent<engine::Image>()->sprite(), nullptr);
    const engine::Rect panel = confirmation.frame.panel->ScreenRect();
    // The whole panel must lie within a screen of 540 by 960, touching no edge.
    EXPECT_GT(panel.x, 0);
    EXPECT_LT(panel.x + panel.w, 540);
    EXPECT_GT(panel.y, 0);
    EXPECT_LT(panel.y + panel.h, 960);
}

TEST_F(PopupFixture, UnderlayFadesInAndOutAndAShowInterruptsTheHide) {
    engine::Image& image = *underlay->underlayImage;
    underlay->Show();
    EXPECT_TRUE(image.enabled());
    // The extra 0.05 s is about three frames, so the fade has surely ended when the colour is
    // read.
    app.Wait(underlay->duration + 0.05f);
    EXPECT_NEAR(image.color().a, underlay->showValue, 1e-4f);

    engine::Tween hide = underlay->Hide();
    EXPECT_FALSE(underlay->isUnderlayVisible);
    app.Step(3);
    underlay->Show();
    // Show must end the running hide. If that tween lived on, it would finish by fading out and
    // disabling the image that was just shown again.
    EXPECT_FALSE(hide.IsActive());
    app.Wait(underlay->duration + 0.05f);
    EXPECT_TRUE(image.enabled());
    EXPECT_NEAR(image.color().a, underlay->showValue, 1e-4f);

    underlay->Hide();
    app.Wait(underlay->duration + 0.05f);
    EXPECT_NEAR(image.color().a, 0, 1e-4f);
    // A finished hide also disables the image, so it is not merely transparent.
    EXPECT_FALSE(image.enabled());
}

}  // namespace
}  // namespace popuptest
