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
    // Marks the position recorded by `Insert(layoutKey, drawState, ...)` as searched to its end.
    void MarkDone(std::uint64_t layoutKey, int drawState);
    // Whether a position marked done has the layout and a state the draws alone lead from to `drawState`.
    bool Done(std::uint64_t layoutKey, int drawState, int stockCount) const;
    // Starts loading the slot where `layoutKey` would be looked up, so that an `Insert` of it soon after
    // finds it in the cache.
    void Prefetch(std::uint64_t layoutKey) const {
        __builtin_prefetch(&_slots[(layoutKey == 0 ? 1 : layoutKey) & (_slots.size() - 1)]);
    }
    void Clear();
    std::size_t size() const { return _used; }

  private:
    static constexpr std::uint8_t kNoState = 0xFF;
    static constexpr std::uint8_t kDone = 0x80;  // on a state (all are below 128): searched to its end
    struct Slot {
        std::uint64_t key = 0;  // 0 marks an empty slot
        std::array<std::uint8_t, 8> states{kNoState, kNoState, kNoState, kNoState,
                                           kNoState, kNoState, kNoState, kNoState};
    };
    using Slots = std::vector<Slot, LargePageAllocator<Slot>>;
    void Grow();
    // Calls `visit` with the place of each slot holding `key` until it answers true; whether one did.
    template <class Visit>
    bool AnySlotOf(std::uint64_t key, Visit visit) const;

    Slots _slots;
    std::size_t _used = 0;
    std::size_t _initial;
};

}  // namespace solver
