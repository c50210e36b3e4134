#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class GroupOpacity;
class Image;
class SceneObject;

// A pressable UI element. It reacts to the pointer hooks the input system delivers to the object the
// UI raycast hit: a press shows the pressed tint, a click (release over the same element) invokes
// onClick. It ignores presses while it is not interactable: its own flag is off, the component is
// disabled, or a GroupOpacity above is not interactable; it is still drawn then, with the disabled
// tint (a disabled component keeps the normal tint, as it no longer manages its image).
// The target image defaults to the Image on the same object. The tint is set again with every change
// of the button's own state, and every frame while a GroupOpacity lies above it (a button without one
// sleeps until the hierarchy changes): colours changed after the build show from the next change.
class Button : public Component {
  public:
    Event<> onClick;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // True when a press would be taken now.
    bool IsInteractable() const;
    bool pressed() const { return _pressed; }

    void SetTargetImage(Image* image);
    Image* targetImage() const;

    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;

    // Applies the tint for the current state to the target image.
    void RefreshTint();

  private:
    // The objects at and above the button that carry a group, and the image on the button's own
    // object: found again after a component was attached somewhere or the button's object or one
    // above it was re-parented.
    void FindAbove() const;
    void FindAboveAgain() const;

    struct GroupAbove {
        const SceneObject* object;
        const GroupOpacity* first;  // the object's first group (GetComponent's answer)
    };
    mutable std::vector<GroupAbove> _groupsAbove;
    mutable Image* _ownImage = nullptr;
    mutable std::uint64_t _foundAttach = 0;  // the scene's attach version when found (0: never)
    mutable std::uint64_t _foundLineage = 0;
    mutable std::uint64_t _seenLastLineage = 0;  // the scene's last lineage stamp when last checked
    Image* _target = nullptr;
    bool _targetSet = false;
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace engine
