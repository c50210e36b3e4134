/*
 * Invokes onPress for a click if the button was disabled both at the press and at the click.
 */
#include "engine/ui/DisabledButtonPress.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace engine {

bool DisabledButtonPress::ButtonDisabled() const {
    const Button* target = button ? button : object().GetComponent<Button>();
    return target && !target->enabled();
}

void DisabledButtonPress::OnPointerDown(const PointerEvent&) {
    _downWhileDisabled = ButtonDisabled();
}

void DisabledButtonPress::OnPointerClick(const PointerEvent&) {
    const bool report = _downWhileDisabled && ButtonDisabled();
    // Cleared before the invoke, so one press down reports at most one click.
    _downWhileDisabled = false;
    if (report)
        onPress.Invoke();
}

}  // namespace engine
