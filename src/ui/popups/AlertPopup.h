#pragma once

#include <string>
#include <string_view>

#include "engine/routine/Routine.h"
#include "ui/popups/base/GamePopup.h"
#include "ui/state/IAlertPopup.h"

namespace engine {
class Text;
}

// A short message that slides in and hides itself after alertDuration seconds. There is no queue: a
// second alert while one is shown replaces the text at once, restarts the slide from where the
// rectangle is and restarts the timer, so the popup hides alertDuration seconds after the last alert.
class AlertPopup : public GamePopup, public IAlertPopup {
  public:
    engine::Text* alertLabel = nullptr;
    float alertDuration = 2;  // seconds the alert stays

    // Shows the (already translated) text.
    void ShowAlert(std::string alertText) override;
    // Shows the translation of a term key such as "Alert/NoCoins" (the scene's Localization, else the
    // key itself).
    void ShowAlertTerm(std::string_view termKey) override;

    void OpenPopup() override;
    // Also drops a pending timer, so an alert closed early (back key) is not hidden again later.
    void ClosePopup() override;

    // Whether the hide timer is waiting.
    bool hideTimerRunning() const { return static_cast<bool>(_hideRoutine); }

  private:
    engine::Routine HideAfterDelay(float seconds);

    engine::RoutineHandle _hideRoutine;
};
