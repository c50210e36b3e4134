#pragma once

#include "engine/core/Component.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// Keeps an icon lying on a button in the button's tint, so a button that is not interactable greys
// out as a whole and not only its panel.
class ButtonIconTint : public engine::Component {
  public:
    engine::Button* button = nullptr;
    engine::Image* icon = nullptr;

    void OnUpdate() override { Refresh(); }
    void Refresh();
};
