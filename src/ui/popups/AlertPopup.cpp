/*
 * Every alert, plain or translated, goes through ShowAlert, and its hide timer ends in the same
 * ClosePopup that an early close uses. The handle _hideRoutine links the two paths.
 */
#include "ui/popups/AlertPopup.h"

#include <utility>

#include "engine/core/Scene.h"
#include "engine/system/Localization.h"
#include "engine/ui/Text.h"

void AlertPopup::ShowAlert(std::string alertText) {
    if (alertLabel)
        alertLabel->SetText(std::move(alertText));
    OpenPopup();
    // An older timer would cut the new alert short: started 1.5 s ago with a 2 s duration, it
    // would hide this text after 0.5 s.
    if (_hideRoutine)
        StopRoutine(_hideRoutine);
    _hideRoutine = StartRoutine(HideAfterDelay(alertDuration));
}

void AlertPopup::ShowAlertTerm(std::string_view termKey) {
    const auto* localization = scene().GetSystem<engine::Localization>();
    ShowAlert(localization ? localization->Translate(termKey) : std::string(termKey));
}

void AlertPopup::OpenPopup() {
    ShowTween();
}

void AlertPopup::ClosePopup() {
    if (_hideRoutine)
        StopRoutine(_hideRoutine);
    HideTween();
}

engine::Routine AlertPopup::HideAfterDelay(float seconds) {
    co_await engine::WaitSeconds{seconds};
    // The routine is ending: forget its handle before ClosePopup would stop it.
    _hideRoutine = {};
    ClosePopup();
}
