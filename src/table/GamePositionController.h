#pragma once

#include "engine/core/Component.h"
#include "ui/viewport/ViewportHandler.h"

namespace engine {
class Transform;
}

// Moves the whole table to the spot that fits the orientation. On tablets the table sits a little lower
// than the spot, leaving room above it.
class GamePositionController : public engine::Component {
  public:
    engine::Transform* portraitPivot = nullptr;
    engine::Transform* landscapePivot = nullptr;
    float tabletOffset = 0.4f;  // world units

    // Puts gameParent (the object the table hangs under) at the pivot of the orientation, lowered by
    // tabletOffset on a tablet.
    void RepositionGame(engine::Transform& gameParent, ViewportHandler::OrientationEnum orientation);
};
