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

// Asked several times a frame by every button: the common answer, nothing attached and nothing
// re-parented anywhere since the last look, is checked here, where the calls below can take it in line.
inline void Button::FindAbove() const {
    const Scene& s = scene();
    if (_foundAttach == s.attachVersion() && _seenLastLineage == s.lastLineage())
        return;
    FindAboveAgain();
}

void Button::FindAboveAgain() const {
    const Scene& s = scene();
    const std::uint64_t attach = s.attachVersion();
    if (_foundAttach == attach && _foundLineage == object().lineage()) {
        _seenLastLineage = s.lastLineage();
        return;
    }
    _groupsAbove.clear();
    for (const SceneObject* o = &object(); o; o = o->parent()) {
        if (const auto* g = o->GetComponent<GroupOpacity>())
            _groupsAbove.push_back({o, g});
    }
    _ownImage = object().GetComponent<Image>();
    _foundAttach = attach;
    _foundLineage = object().lineage();
    _seenLastLineage = s.lastLineage();
}

// GroupOpacity::InteractableAt over the objects that carry a group (asked every frame by every button).
bool Button::IsInteractable() const {
    if (!_interactable || !isActiveAndEnabled())
        return false;
    FindAbove();
    for (const GroupAbove& above : _groupsAbove) {
        // The first group is the one that counts unless it is switched off (EnabledOn's rule).
        const GroupOpacity* g = above.first->enabled() ? above.first : GroupOpacity::EnabledOn(*above.object);
        if (g && !g->interactable)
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
    // Without a group above, only the button's own changes (its setters, presses and switches, which
    // refresh the tint at once) or a change of the hierarchy (a group or an image attached, an object
    // re-parented, which wakes it) can change its tint: until then every refresh would set the same.
    FindAbove();
    if (_groupsAbove.empty())
        SleepUntilStructureChanges();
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
