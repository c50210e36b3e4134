/*
 * Both buttons are wired to ClosePopup, and opening and closing switch the buttons, the dimming
 * sheet and the slide together.
 */
#include "ui/popups/ConfirmationPopup.h"

#include "engine/ui/Button.h"
#include "ui/popups/base/Underlay.h"

void ConfirmationPopup::OnStart() {
    if (yesButton)
        _buttonClicks += yesButton->onClick.SubscribeScoped([this] { ClosePopup(); });
    if (noButton)
        _buttonClicks += noButton->onClick.SubscribeScoped([this] { ClosePopup(); });
}

void ConfirmationPopup::SetButtonsEnabled(bool enabled) {
    if (yesButton)
        yesButton->SetEnabled(enabled);
    if (noButton)
        noButton->SetEnabled(enabled);
}

void ConfirmationPopup::OpenPopup() {
    // The last ClosePopup left the buttons disabled, so a reopened question could not be answered
    // without this.
    SetButtonsEnabled(true);
    if (underlay)
        underlay->Show();
    ShowTween();
}

void ConfirmationPopup::ClosePopup() {
    SetButtonsEnabled(false);
    if (underlay)
        underlay->Hide();
    HideTween();
}
