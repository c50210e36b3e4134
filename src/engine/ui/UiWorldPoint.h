#pragma once

#include "engine/core/Component.h"

namespace engine {

class Camera;
class UiRect;

// Keeps its object at the world point under the centre of a UI rect (seen through `camera`, the render
// system's main camera when unset, at depth `z`), so effects played there start from the element
// whatever the window size and orientation.
class UiWorldPoint : public Component {
  public:
    UiRect* rect = nullptr;
    Camera* camera = nullptr;
    float z = 0;

    // Moves the object under the rect now.
    void Follow();

    void OnStart() override { Follow(); }
    void OnUpdate() override { Follow(); }
};

}  // namespace engine
