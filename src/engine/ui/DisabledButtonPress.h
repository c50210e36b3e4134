#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Button;

// Reports a click on a button whose component is disabled. A disabled button gets no pointer events
// itself, so an owner that must answer such a press (a log line saying it was refused) listens here.
// The button must be disabled when the press goes down: a click that disables it (play starting a
// deal) is the button's own.
class DisabledButtonPress : public Component {
  public:
    Button* button = nullptr;  // the Button on the same object when unset
    Event<> onPress;

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

  private:
    bool ButtonDisabled() const;
    bool _downWhileDisabled = false;
};

}  // namespace engine
