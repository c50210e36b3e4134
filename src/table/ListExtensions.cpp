/*
 * Forwards the two draws to the engine's random generators, which keeps engine includes out of the
 * header.
 */
#include "table/ListExtensions.h"
#include "engine/core/Scene.h"

#include "engine/system/Random.h"

namespace ListExtensions {

int ShuffleRange(int min, int maxExclusive) {
    return engine::Random::ShuffleRange(min, maxExclusive);
}

int GlobalRange(int min, int maxExclusive) {
    return engine::Random::Range(min, maxExclusive);
}

}  // namespace ListExtensions
