#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable)
        _pressed = false;
    RefreshTint();
}

bool Button::IsInteractable() const {
    return _interactable && isActiveAndEnabled() && GroupOpacity::InteractableAt(object());
}

Image* Button::targetImage() const {
    return _targetSet ? _target : object().GetComponent<Image>();
}

void Button::SetTargetImage(Image* image) {
    if (Image* old = targetImage(); old && old != image)
        old->SetTint(Color::White());
    _target = image;
    _targetSet = true;
    RefreshTint();
}

void Button::OnEnable() {
    RefreshTint();
}

void Button::OnDisable() {
    _pressed = false;
    if (Image* target = targetImage())
        target->SetTint(normalColor);
}

void Button::OnUpdate() {
    // A GroupOpacity above may have changed what the button allows.
    RefreshTint();
}

void Button::OnPointerDown(const PointerEvent&) {
    if (!IsInteractable())
        return;
    _pressed = true;
    RefreshTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    _pressed = false;
    RefreshTint();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable())
        onClick.Invoke();
}

void Button::RefreshTint() {
    Image* target = targetImage();
    if (!target || !isActiveAndEnabled())
        return;
    if (!IsInteractable())
        target->SetTint(disabledColor);
    else if (_pressed)
        target->SetTint(pressedColor);
    else
        target->SetTint(normalColor);
}

}  // namespace engine
