/*
 * Builds a fresh OrthoProjection from the object's position, orthographicSize and the render
 * system's window size on each call, and answers every conversion through it. Nothing is cached
 * here, so a moved camera or a changed window size shows in the next call. Enabling and disabling
 * only add the camera to the render system or take it out.
 */
#include "engine/render/Camera.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

OrthoProjection Camera::Projection() const {
    OrthoProjection p;
    p.center = transform().position().xy();
    p.halfHeight = orthographicSize;
    if (const RenderSystem* render = scene().GetSystem<RenderSystem>()) {
        p.screenWidth = render->screenWidth();
        p.screenHeight = render->screenHeight();
    }
    return p;
}

float Camera::aspect() const {
    return Projection().aspect();
}

Vec3 Camera::ScreenToWorld(Vec3 screenPx) const {
    return Projection().ScreenToWorld(screenPx);
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    return Projection().WorldToScreen(world);
}

Rect Camera::VisibleWorldRect() const {
    return Projection().VisibleWorldRect();
}

void Camera::OnEnable() {
    if (auto* render = scene().GetSystem<RenderSystem>())
        render->RegisterCamera(*this);
}

void Camera::OnDisable() {
    if (auto* render = scene().GetSystem<RenderSystem>())
        render->UnregisterCamera(*this);
}

}  // namespace engine
