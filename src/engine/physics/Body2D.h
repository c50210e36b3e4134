#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A simple point body: the PhysicsWorld integrates its velocity (world gravity times gravityScale)
// every physics step with the frame's delta and moves the object's world position. With `simulated`
// off it keeps its velocity but neither falls nor moves.
class Body2D : public Component {
  public:
    Vec2 velocity{0, 0};
    float gravityScale = 1;
    float mass = 1;
    bool simulated = true;

    // Applies an impulse: velocity += impulse / mass (a mass of zero or less counts as 1).
    void AddForce(Vec2 impulse);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
