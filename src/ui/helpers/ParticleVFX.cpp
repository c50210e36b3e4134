/*
 * Finds the burst when first needed, then moves the object and plays the burst there.
 */
#include "ui/helpers/ParticleVFX.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleBurst.h"

void ParticleVFX::FindParticles() {
    // A burst that is already set wins over the one on this object.
    if (!particles)
        particles = object().GetComponent<engine::ParticleBurst>();
    _particleRenderer = particles;
}

void ParticleVFX::OnStart() {
    FindParticles();
}

void ParticleVFX::PlayParticles(engine::Vec3 position, int order) {
    // A call in the frame the object was made comes before OnStart.
    if (!_particleRenderer)
        FindParticles();
    // The object moves even when there is no burst to play.
    transform().SetPosition(position);
    if (!_particleRenderer) {
        engine::Log::Warning("ParticleVFX " + object().name() + ": no particle burst to play");
        return;
    }
    // An order of 10 draws the burst at 9.
    _particleRenderer->sortingOrder = order - 1;
    _particleRenderer->Play();
}
