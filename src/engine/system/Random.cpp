/*
 * Turns raw 64-bit draws from two Mersenne Twister engines into ints, floats and points. Both
 * engines live in one function-local static: Range, Value and InsideUnitCircle draw from global,
 * ShuffleRange from shuffle, so draws from one do not shift the other's sequence. The mapping to a
 * range is plain arithmetic, not a standard library distribution, whose results may differ between
 * libraries.
 */
#include "engine/system/Random.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {

// SplitMix64: spreads one seed into well-mixed, distinct seeds for the two generators.
std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

struct Generators {
    std::mt19937_64 global;
    std::mt19937_64 shuffle;
    explicit Generators(std::uint64_t seed) { Reseed(seed); }
    void Reseed(std::uint64_t seed) {
        std::uint64_t state = seed;
        global.seed(SplitMix(state));
        shuffle.seed(SplitMix(state));
    }
};

Generators& Instance() {
    // Built on first use, so a Seed that comes first still constructs from the clock and then
    // reseeds both engines.
    static Generators generators(
        static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return generators;
}

}  // namespace

int RangeFromBits(std::uint64_t bits, int min, int maxExclusive) {
    if (maxExclusive <= min)
        return min;
    // Widened to 64 bits first, since the distance from a very low min to a very high end would
    // overflow int.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // The high half of the product lies in 0..span-1: a draw of 2^63 with span 6 gives 3.
    const auto offset = static_cast<std::uint64_t>((static_cast<unsigned __int128>(bits) * span) >> 64);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float UnitFromBits(std::uint64_t bits) {
    constexpr std::uint64_t kMax = (1u << 24) - 1;
    // The top 24 bits fit a float exactly, and dividing by 2^24-1 makes the largest draw exactly
    // 1.
    return static_cast<float>(bits >> 40) / static_cast<float>(kMax);
}

void Random::Seed(std::uint64_t seed) {
    Instance().Reseed(seed);
}

int Random::Range(int min, int maxExclusive) {
    return RangeFromBits(Instance().global(), min, maxExclusive);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

float Random::Value() {
    return UnitFromBits(Instance().global());
}

Vec2 Random::InsideUnitCircle() {
    // Rejection from the square keeps the points uniform over the disc.
    for (;;) {
        const float x = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        // About 79% of tries pass, so the number of global draws used per point varies.
        if (x * x + y * y <= 1.0f)
            return {x, y};
    }
}

int Random::ShuffleRange(int min, int maxExclusive) {
    return RangeFromBits(Instance().shuffle(), min, maxExclusive);
}

std::mt19937_64& Random::ShuffleEngine() {
    return Instance().shuffle;
}

std::mt19937_64& Random::GlobalEngine() {
    return Instance().global;
}

}  // namespace engine
