#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class UiLayer;
class UiRect;
}  // namespace engine

// The pieces the start screen, the top bar and the menu are made of.
namespace MenuWidgets {

inline constexpr std::uint32_t kPlayColor = 0xFF2E9E5B;
inline constexpr std::uint32_t kContinueColor = 0xFF3B73B9;
inline constexpr std::uint32_t kGuestColor = 0xFF56657A;
inline constexpr std::uint32_t kFacebookColor = 0xFF1877F2;
inline constexpr std::uint32_t kAppleColor = 0xFF111111;
inline constexpr std::uint32_t kMenuColor = 0xFF2C4466;
inline constexpr std::uint32_t kTopButtonColor = 0xFF24364F;

// A UI layer on an object of its own (with a scaler), on and drawn under the given keys.
engine::UiLayer& AddLayer(engine::SceneObject& object, int sortingLayer, int sortingOrder,
                          engine::Vec2 referenceResolution, float matchWidthOrHeight);

// An object with a rect under `parent`.
engine::UiRect& AddRect(engine::Scene& scene, engine::SceneObject& parent, const std::string& name);

// A label (not a raycast target) showing the translation of `term` when one is given.
engine::Text& AddLabel(engine::SceneObject& object, const std::string& term, float fontSize, bool bold,
                       engine::Color color, engine::TextAlign align = engine::TextAlign::MiddleCenter);

// An image that is not a raycast target.
engine::Image& AddPicture(engine::SceneObject& object, engine::SpriteRef sprite, bool preserveAspect = true);

struct IconButton {
    engine::Button* button = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* label = nullptr;  // null without a label
};

// A rounded button of `size` with an icon on its left and a bold white label beside it; without a
// label the icon is centred. The rect is left filling its parent; the caller places it.
IconButton BuildIconButton(engine::Scene& scene, engine::SceneObject& parent, const std::string& name,
                           std::uint32_t color, engine::Vec2 size, engine::SpriteRef icon,
                           const std::string& labelTerm, float labelSize);

}  // namespace MenuWidgets
