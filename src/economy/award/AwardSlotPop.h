#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
}

// Lifts the lit slot of the award a little above the others: a slot showing one of the glow pictures
// grows towards `litScale`, the others settle back to their own size, so the light seems to jump from
// tile to tile.
class AwardSlotPop : public engine::Component {
  public:
    std::vector<engine::Image*> slots;
    engine::SpriteRef jackpotGlow, basicGlow;
    float litScale = 1.1f;
    float settleSeconds = 0.06f;  // time constant of the approach

    void OnUpdate() override;
};
