#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/LargePages.h"
#include "solver/Position.h"

namespace solver {

// The relaxed game's answers (`RelaxedLost`) for positions asked about before. The solver's short
// searches start again from the root and meet many of the positions earlier searches asked about, the
// same layout comes up in many draw states, and the relaxed game costs more than the rest of the search.
// An answer depends on the position alone, so it stays true across searches.
// - By the whole key (the stock's draw state included): the answer itself.
// - By the layout: a draw state in which the relaxed game kept the position (did not call it lost).
//   Asked again in a state from which the draws alone lead to that one, the position is kept without
//   asking: the game from the new state can draw on to the old one and play on from there. This only
//   ever keeps a position, never drops one, so it cannot make a position lost that is not; and in
//   searches of many deals the relaxed game never answered otherwise (node counts stayed the same).
// Both are direct-mapped tables, a new entry taking its slot from an older one; they grow as they are
// used, up to a bound, and are given back to their first size by `Clear` when they grew.
class RelaxedAnswers {
  public:
    explicit RelaxedAnswers(std::size_t initialSlots = std::size_t{1} << 12,
                            std::size_t maxSlots = std::size_t{1} << 18);
    // `RelaxedLost(p)` or a position kept as above, where `layoutKey` is `p.LayoutKey()`.
    bool Lost(const Position& p, std::uint64_t layoutKey);
    // Starts loading the slots that `Lost` of the same will read, so that they are in the cache by then.
    void Prefetch(const Position& p, std::uint64_t layoutKey) const;
    void Clear();

  private:
    // A direct-mapped table of keys whose lowest `lowBits` bits, which the slot's place holds, are
    // replaced by a value; an empty slot reads 0.
    class Slots {
      public:
        Slots(std::size_t initial, std::size_t max, int lowBits);
        // The slot of `key`, and the value it holds for `key` (or -1).
        std::uint64_t& At(std::uint64_t key) { return _slots[key & (_slots.size() - 1)]; }
        void Prefetch(std::uint64_t key) const { __builtin_prefetch(&_slots[key & (_slots.size() - 1)]); }
        int ValueFor(std::uint64_t key) const {
            const std::uint64_t slot = _slots[key & (_slots.size() - 1)];
            return slot != 0 && (slot & ~_low) == (key & ~_low) ? static_cast<int>(slot & _low) : -1;
        }
        // Stores a nonzero `value` for `key`.
        void Store(std::uint64_t key, unsigned value);
        void Clear();

      private:
        void Grow();
        std::uint64_t _low;
        std::vector<std::uint64_t, LargePageAllocator<std::uint64_t>> _slots;
        std::size_t _stored = 0;  // entries stored since the table last grew
        std::size_t _initial = 0;
        std::size_t _max = 0;
    };

    Slots _byKey;     // value 2 | lost
    Slots _keptWhen;  // by the layout: value 0x80 | a draw state in which it was kept
};

}  // namespace solver
