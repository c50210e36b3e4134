#include "engine/physics/TriggerArea.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// The transform's version moves whenever its world matrix (and so position and lossy scale) may have.
Rect TriggerArea::WorkOutWorldRect() const {
    const unsigned version = transform().version();
    const Vec3 p = transform().position();
    const Vec3 s = transform().lossyScale();
    const float w = std::fabs(size.x * s.x);
    const float h = std::fabs(size.y * s.y);
    const float cx = p.x + offset.x * s.x;
    const float cy = p.y + offset.y * s.y;
    _kept = {true, version, size, offset, {cx - w * 0.5f, cy - h * 0.5f, w, h}};
    return _kept.rect;
}

void TriggerArea::OnEnable() {
    if (auto* world = scene().GetSystem<PhysicsWorld>())
        world->RegisterArea(*this);
}

void TriggerArea::OnDisable() {
    if (auto* world = scene().GetSystem<PhysicsWorld>())
        world->UnregisterArea(*this);
}

}  // namespace engine
