#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class UiRect;
}  // namespace engine

// A button made of a panel picture with an icon on it (the table's undo and hint buttons).
struct IconButton {
    engine::Button* button = nullptr;
    engine::UiRect* rect = nullptr;
    engine::Image* panel = nullptr;  // the pressed area, tinted by the button
    engine::Image* icon = nullptr;   // not a raycast target: a press on it goes to the panel's object
};

// Creates the button under `parent` (which must carry a UiRect below a UiLayer), placed with point
// anchors at `anchor`, of `size` UI units at `position` from the anchor. The icon fills the middle
// `iconShare` of the panel.
IconButton BuildIconButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           const engine::SpriteRef& panel, const engine::SpriteRef& icon, engine::Vec2 size,
                           engine::Vec2 anchor, engine::Vec2 position, float iconShare = 0.62f);
