#include "engine/ui/Button.h"

#include "engine/core/Scene.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
    _interactable = interactable;
    if (!interactable)
        _pressed = false;
    RefreshTint();
}

void Button::FindAbove() const {
    const std::uint64_t version = scene().structureVersion();
    if (_foundVersion == version)
        return;
    _groupObjects.clear();
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        if (o->GetComponent<GroupOpacity>())
            _groupObjects.push_back(o);
    }
    _ownImage = object().GetComponent<Image>();
    _foundVersion = version;
}

// GroupOpacity::InteractableAt over the objects that carry a group (asked every frame by every button).
bool Button::IsInteractable() const {
    if (!_interactable || !isActiveAndEnabled())
        return false;
    FindAbove();
    for (const SceneObject* o : _groupObjects) {
        if (const auto* g = GroupOpacity::EnabledOn(*o); g && !g->interactable)
            return false;
    }
    return true;
}

Image* Button::targetImage() const {
    if (_targetSet)
        return _target;
    FindAbove();
    return _ownImage;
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
