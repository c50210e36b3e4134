#pragma once

#include "ui/popups/base/Popup.h"

// A popup the player opens and closes: buttons, the back key and other screens call OpenPopup and
// ClosePopup. While it is visible (also while it is sliding out) the back key closes it; every visible
// game popup tests the key by itself, so one press closes them all.
class GamePopup : public Popup {
  public:
    virtual void OpenPopup() = 0;
    virtual void ClosePopup() = 0;

    void OnUpdate() override;
};
