#pragma once

#include <cstdint>
#include <random>

#include "engine/core/Math.h"

namespace engine {

// The engine's two process-wide generators: the global one (effects, picks) and the shuffle's own, so
// that a fixed seed gives the same deals whatever else drew numbers. Both are seeded from the clock once
// per process; Seed fixes both (differently). Main thread only.
class Random {
  public:
    static void Seed(std::uint64_t seed);

    // Global generator.
    static int Range(int min, int maxExclusive);  // min when the range is empty
    static float Range(float min, float max);     // both ends included
    static float Value();                         // 0..1, both included
    static Vec2 InsideUnitCircle();               // uniform over the disc of radius 1

    // Shuffle generator.
    static int ShuffleRange(int min, int maxExclusive);
    // For std::shuffle and friends.
    static std::mt19937_64& ShuffleEngine();
    static std::mt19937_64& GlobalEngine();
};

// Maps a 64-bit draw to [min, maxExclusive) (multiply-shift, same result on every platform).
int RangeFromBits(std::uint64_t bits, int min, int maxExclusive);
// Maps a 64-bit draw to [0, 1] inclusive with 24 bits of precision.
float UnitFromBits(std::uint64_t bits);

}  // namespace engine
