#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"

namespace engine {

// A one-shot burst of sprites from the object's position: each particle leaves with a random speed in a
// cone around `direction`, falls with `gravity`, and fades out over its lifetime. Particles are pooled:
// after the first Play nothing is allocated per frame. Drawn through the RenderSystem at the given
// sorting layer and order (at the object's z).
class ParticleBurst : public Component, public IDrawProvider {
  public:
    SpriteRef sprite;
    int count = 30;
    Vec2 direction{0, 1};    // centre of the cone
    float coneDegrees = 60;  // full opening angle
    float minSpeed = 2;      // world units per second
    float maxSpeed = 5;
    Vec2 gravity{0, -9.81f};        // world units per second squared
    float lifetime = 1;             // seconds
    float fadeStart = 0.5f;         // fraction of the lifetime after which alpha falls to 0
    Vec2 particleSize{0.2f, 0.2f};  // world units
    Color color = Color::White();
    int sortingLayer = 0;
    int sortingOrder = 0;

    // Seeds the burst's own random generator (bursts are deterministic per seed).
    void SetSeed(std::uint32_t seed) { _rng = seed ? seed : 1; }

    // Starts a new burst (replacing one still running).
    void Play();
    void Stop();
    bool isPlaying() const { return _alive > 0; }
    int aliveCount() const { return _alive; }

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        bool alive = false;
    };
    const std::vector<Particle>& particles() const { return _particles; }
    float AlphaAt(float age) const;

    // Advances the particles by dt seconds (called from OnUpdate with the frame's delta).
    void Simulate(float dt);

    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void CollectDrawItems(DrawList& list) override;

  private:
    float Random01();

    std::vector<Particle> _particles;
    int _alive = 0;
    std::uint32_t _rng = 0x9e3779b9u;
};

}  // namespace engine
