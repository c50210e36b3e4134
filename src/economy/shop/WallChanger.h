#pragma once

#include "engine/core/Component.h"

namespace engine {
class Image;
}
struct WallSkin;

// Puts a wall skin on the table: the background image and the overlay image over it.
class WallChanger : public engine::Component {
  public:
    engine::Image* background = nullptr;
    engine::Image* darkOverlay = nullptr;

    void SetNewSkin(const WallSkin& wallSkin);
};
