#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/LargePages.h"
#include "solver/Position.h"

namespace solver {

// The relaxed game's answers (`RelaxedLost`) for positions asked about before, by their whole key (the
// answer depends on the stock's draw state too). The solver's short searches start again from the root
// and meet many of the positions earlier searches asked about, and the relaxed game costs more than the
// rest of the search; an answer depends on the position alone, so it stays true across searches. A
// direct-mapped table: a new answer takes its slot from an older one. It grows as it is used, up to a
// bound, and is given back to its first size by `Clear` when it grew.
class RelaxedAnswers {
  public:
    explicit RelaxedAnswers(std::size_t initialSlots = std::size_t{1} << 12,
                            std::size_t maxSlots = std::size_t{1} << 19);
    // `RelaxedLost(p)`, where `key` is `p.Key()`.
    bool Lost(const Position& p, std::uint64_t key);
    void Clear();

  private:
    void Grow();

    // The key with its lowest bit replaced by the answer; the slot's place holds that bit of the key.
    std::vector<std::uint64_t, LargePageAllocator<std::uint64_t>> _slots;
    std::size_t _stored = 0;  // answers stored since the table last grew
    std::size_t _initial;
    std::size_t _max;
};

}  // namespace solver
