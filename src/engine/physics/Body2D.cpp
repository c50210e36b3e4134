/*
 * Enabling lists the body for the PhysicsWorld's steps; disabling takes it off and leaves its
 * velocity as it was.
 */
#include "engine/physics/Body2D.h"

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Body2D::AddForce(Vec2 impulse) {
    // Impulse (6, 0) adds (3, 0) at mass 2 and (6, 0) at mass 0.
    velocity = velocity + impulse / (mass > 0 ? mass : 1.0f);
}

void Body2D::OnEnable() {
    if (auto* world = scene().GetSystem<PhysicsWorld>())
        world->RegisterBody(*this);
}

void Body2D::OnDisable() {
    if (auto* world = scene().GetSystem<PhysicsWorld>())
        world->UnregisterBody(*this);
}

}  // namespace engine
