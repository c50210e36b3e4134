#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

// {"x":..,"y":..,"visible":..,"interactable":..} of a button for the state output: x, y its centre in
// window pixels; visible when it is drawn now (active, on a layer that is on, not faded out, its centre
// inside the window); interactable when a press at its centre would reach it (visible, enabled, no
// `blocker` overlay active, and nothing drawn over it taking the press first). A null button is all zeros and
// false.
nlohmann::json ButtonStateJson(const engine::Button* button, const engine::SceneObject* blocker = nullptr);

// The same as plain values, for callers that look every frame.
struct ButtonState {
    float x = 0;
    float y = 0;
    bool visible = false;
    bool interactable = false;
    bool operator==(const ButtonState&) const = default;
};
ButtonState ReadButtonState(const engine::Button* button, const engine::SceneObject* blocker = nullptr);
