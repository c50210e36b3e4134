#pragma once

#include "ui/popups/base/GamePopup.h"

namespace engine {
class Button;
}
class Underlay;

// A yes/no question over a dimmed screen. Both buttons close it; the owner of the question binds its
// own handler to yesButton's onClick as well. Closing disables both button components, so a second
// press during the slide out does nothing.
class ConfirmationPopup : public GamePopup {
  public:
    Underlay* underlay = nullptr;
    engine::Button* yesButton = nullptr;
    engine::Button* noButton = nullptr;

    void OpenPopup() override;
    void ClosePopup() override;

    void OnStart() override;

  private:
    void SetButtonsEnabled(bool enabled);

    engine::SubscriptionSet _buttonClicks;
};
