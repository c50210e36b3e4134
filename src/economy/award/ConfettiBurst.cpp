/*
 * Starts and stops a group of particle bursts as one effect, which counts as playing while at
 * least one burst still is; null entries are skipped.
 */
#include "economy/award/ConfettiBurst.h"

#include "engine/render/ParticleBurst.h"

void ConfettiBurst::Play() {
    for (engine::ParticleBurst* burst : bursts) {
        if (burst)
            burst->Play();
    }
}

void ConfettiBurst::Stop() {
    for (engine::ParticleBurst* burst : bursts) {
        if (burst)
            burst->Stop();
    }
}

bool ConfettiBurst::isPlaying() const {
    for (const engine::ParticleBurst* burst : bursts) {
        if (burst && burst->isPlaying())
            return true;
    }
    return false;
}
