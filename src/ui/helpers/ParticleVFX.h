#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class ParticleBurst;
}

// A particle burst played at a point, drawn just under the object whose sorting order is given (the
// dragged card, for example).
class ParticleVFX : public engine::Component {
  public:
    engine::ParticleBurst* particles = nullptr;  // the burst on this object when not set

    // Moves this object to the world position, draws the burst at sorting order `order` - 1 and plays it.
    void PlayParticles(engine::Vec3 position, int order);

    void OnStart() override;

  private:
    void FindParticles();

    // The burst draws itself: it is its own renderer.
    engine::ParticleBurst* _particleRenderer = nullptr;
};
