#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/LargePages.h"

namespace solver {

// The positions a search has met, by the 64-bit key of their layout (everything but the stock's draw
// state) with the draw states met for that layout. A position whose draw state the draws alone reach from
// one of them offers no move that the position met before did not, so it counts as met. Open addressing
// with linear probing, doubling when half full; a slot holds a key and up to eight states, and a layout
// met in more states takes more slots.
class VisitedSet {
  public:
    explicit VisitedSet(std::size_t initialCapacity = 1u << 15);  // 512 KiB
    // True (and the state recorded) when the position was not met: its layout is new, or the draws lead
    // to its state (index * 4 + shown, with `stockCount` cards in the stock) from none met for it.
    bool Insert(std::uint64_t layoutKey, int drawState, int stockCount);
    // Starts loading the slot where `layoutKey` would be looked up, so that an `Insert` of it soon after
    // finds it in the cache.
    void Prefetch(std::uint64_t layoutKey) const {
        __builtin_prefetch(&_slots[(layoutKey == 0 ? 1 : layoutKey) & (_slots.size() - 1)]);
    }
    void Clear();
    std::size_t size() const { return _used; }

  private:
    static constexpr std::uint8_t kNoState = 0xFF;
    struct Slot {
        std::uint64_t key = 0;  // 0 marks an empty slot
        std::array<std::uint8_t, 8> states{kNoState, kNoState, kNoState, kNoState,
                                           kNoState, kNoState, kNoState, kNoState};
    };
    using Slots = std::vector<Slot, LargePageAllocator<Slot>>;
    void Grow();

    Slots _slots;
    std::size_t _used = 0;
    std::size_t _initial;
};

}  // namespace solver
