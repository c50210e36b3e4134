#pragma once

#include "engine/core/Component.h"

namespace engine {

// Controls a whole UI subtree: its alpha multiplies the alpha of everything drawn at and below this
// object (nested groups multiply); when not interactable, Buttons below ignore presses and show their
// disabled tint; when it does not block raycasts, nothing at or below it is hit by UiSystem::Raycast.
// A disabled GroupOpacity component has no effect.
class GroupOpacity : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Product of the alpha of every enabled group from `object` up to the root.
    static float AlphaAt(const SceneObject& object);
    // False when any enabled group from `object` up to the root is not interactable.
    static bool InteractableAt(const SceneObject& object);
    // The first enabled group on the object itself, or null.
    static const GroupOpacity* EnabledOn(const SceneObject& object);
};

}  // namespace engine
