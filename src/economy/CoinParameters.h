#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "table/TableParameters.h"

// Shared tuning of one pooled coin: how it spins and shrinks when it pops. Created once by the scene.
struct CoinParameters {
    TweenParameters rotationParams;     // one spin
    TweenParameters fadeOutParameters;  // the shrink to nothing after the spins
    std::int32_t loops = 1;             // number of spins
    engine::Vec3 rotation{0, 360, 0};   // Euler angles of one spin, degrees
    float coinScale = 1;                // the coin's size (all axes) while it shows
};
