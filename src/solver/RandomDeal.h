#pragma once

#include <cstdint>

#include "solver/Position.h"

namespace solver {

// A uniformly shuffled deal from a seed (its own generator, the same on every platform), laid out as the
// table deals: for benchmarks and tests that want many different deals.
Position RandomDeal(std::uint64_t seed);

}  // namespace solver
