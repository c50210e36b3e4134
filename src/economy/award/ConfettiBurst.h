#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleBurst;
}

// Confetti: several particle bursts (one per colour and shape of paper) played together from where
// their objects are.
class ConfettiBurst : public engine::Component {
  public:
    std::vector<engine::ParticleBurst*> bursts;

    void Play();
    void Stop();
    bool isPlaying() const;
};
