#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/OrthoProjection.h"

namespace engine {

// An orthographic camera looking down the z axis from its object's position (rotation is ignored).
// The window size comes from the scene's RenderSystem (1x1 without one).
class Camera : public Component {
  public:
    // Half the visible height in world units.
    float orthographicSize = 5;
    Color backgroundColor = Color::Black();

    float aspect() const;  // window width / height
    // x, y in window pixels from the top left; z is the world z wanted and is kept.
    Vec3 ScreenToWorld(Vec3 screenPx) const;
    Vec3 WorldToScreen(Vec3 world) const;
    Rect VisibleWorldRect() const;
    OrthoProjection Projection() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
