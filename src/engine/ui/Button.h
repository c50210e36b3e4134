#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class Image;
class SceneObject;

// A pressable UI element. It reacts to the pointer hooks the input system delivers to the object the
// UI raycast hit: a press shows the pressed tint, a click (release over the same element) invokes
// onClick. It ignores presses while it is not interactable: its own flag is off, the component is
// disabled, or a GroupOpacity above is not interactable; it is still drawn then, with the disabled
// tint (a disabled component keeps the normal tint, as it no longer manages its image).
// The target image defaults to the Image on the same object.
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
    // object: found again when the scene's structure version moves (re-parenting, attaching).
    void FindAbove() const;

    mutable std::vector<const SceneObject*> _groupObjects;
    mutable Image* _ownImage = nullptr;
    mutable std::uint64_t _foundVersion = 0;
    Image* _target = nullptr;
    bool _targetSet = false;
    bool _interactable = true;
    bool _pressed = false;
};

}  // namespace engine
