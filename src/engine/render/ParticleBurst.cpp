/*
 * Runs a pooled particle burst and turns its live particles into draw items. Play fills the pool,
 * OnUpdate ages and moves the particles through Simulate, and CollectDrawItems converts them to
 * quads when asked for the frame's items. The alive flags and the _alive count must change
 * together, because the count alone decides whether simulation and drawing are skipped.
 */
#include "engine/render/ParticleBurst.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteQuad.h"

namespace engine {

float ParticleBurst::Random01() {
    // xorshift32: cheap, deterministic per seed, never zero.
    _rng ^= _rng << 13;
    _rng ^= _rng >> 17;
    _rng ^= _rng << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(_rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleBurst::Play() {
    const int n = count > 0 ? count : 0;
    // The pool only grows; a smaller burst leaves the surplus slots in place and the loop below
    // marks them dead.
    if (_particles.size() < static_cast<std::size_t>(n))
        _particles.resize(static_cast<std::size_t>(n));
    const Vec2 origin = transform().position().xy();
    // Only the angle of direction matters, not its length; a zero vector gives angle 0, along +x.
    const float baseAngle = std::atan2(direction.y, direction.x);
    for (std::size_t i = 0; i < _particles.size(); ++i) {
        Particle& p = _particles[i];
        p.alive = i < static_cast<std::size_t>(n);
        if (!p.alive)
            continue;
        // With coneDegrees 60 the offset runs from -30 to just under +30 degrees. The angle is
        // drawn before the speed, and swapping the two would change what a given seed produces.
        const float angle = baseAngle + (Random01() - 0.5f) * coneDegrees * kDegToRad;
        const float speed = minSpeed + (maxSpeed - minSpeed) * Random01();
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.age = 0;
    }
    _alive = n;
}

void ParticleBurst::Stop() {
    for (Particle& p : _particles)
        p.alive = false;
    _alive = 0;
}

float ParticleBurst::AlphaAt(float age) const {
    if (lifetime <= 0)
        return 0;
    const float t = age / lifetime;
    const float start = Clamp01(fadeStart);
    if (t <= start)
        return 1;
    if (t >= 1)
        return 0;
    // Here start < t < 1, so the divisor is above zero even for a fadeStart near 1. With lifetime
    // 2 and fadeStart 0.5, age 1.5 gives t = 0.75 and alpha 0.5.
    return 1 - (t - start) / (1 - start);
}

void ParticleBurst::Simulate(float dt) {
    if (_alive == 0)
        return;
    for (Particle& p : _particles) {
        if (!p.alive)
            continue;
        p.age += dt;
        if (p.age >= lifetime) {
            p.alive = false;
            --_alive;
            continue;
        }
        // Velocity is updated first, so the position step already uses the new velocity.
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
}

void ParticleBurst::OnUpdate() {
    Simulate(scene().time().deltaTime());
}

void ParticleBurst::OnEnable() {
    if (auto* render = scene().GetSystem<RenderSystem>())
        render->RegisterProvider(*this);
}

void ParticleBurst::OnDisable() {
    if (auto* render = scene().GetSystem<RenderSystem>())
        render->UnregisterProvider(*this);
}

void ParticleBurst::CollectDrawItems(DrawList& list) {
    const RenderSystem* render = scene().GetSystem<RenderSystem>();
    if (_alive == 0 || !render)
        return;
    const OrthoProjection projection = render->Projection();
    const float z = transform().position().z;
    static const Sprite kSolid;
    const Sprite& shape = sprite ? *sprite : kSolid;
    const Vec2 half = particleSize * 0.5f;
    for (const Particle& p : _particles) {
        if (!p.alive)
            continue;
        // The corners go top left, top right, bottom right, bottom left, the order DrawItem
        // expects.
        const std::array<Vec3, 4> corners{Vec3{p.position.x - half.x, p.position.y + half.y, z},
                                          Vec3{p.position.x + half.x, p.position.y + half.y, z},
                                          Vec3{p.position.x + half.x, p.position.y - half.y, z},
                                          Vec3{p.position.x - half.x, p.position.y - half.y, z}};
        Color c = color;
        c.a *= AlphaAt(p.age);
        DrawItem item = MakeSpriteItem(shape, corners, c, projection);
        item.sortingLayer = sortingLayer;
        item.sortingOrder = sortingOrder;
        item.depth = z;
        item.source = this;
        list.Add(item);
    }
}

}  // namespace engine
