#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

// A set of the stock's draw states (index * 4 + shown, below 128).
struct DrawStates {
    std::uint64_t low = 0;
    std::uint64_t high = 0;

    static DrawStates Only(int state) {
        DrawStates d;
        d.Add(state);
        return d;
    }
    void Add(int state) { (state < 64 ? low : high) |= std::uint64_t{1} << (state % 64); }
    bool Has(int state) const { return ((state < 64 ? low : high) >> (state % 64)) & 1u; }
};

// The positions a search has met, by the 64-bit key of their layout (everything but the stock's draw
// state) with the draw states met for that layout, grown to every state the draws lead to from them: a
// position whose draw state is among them offers no move that the position met before did not, so it
// counts as met. Open addressing with linear probing, doubling when half full.
class VisitedSet {
  public:
    explicit VisitedSet(std::size_t initialCapacity = 1u << 15);
    // True when the position was not met: its layout is new, or its draw state was not among the layout's.
    // `reachable` is the state with every state the draws lead to from it.
    bool Insert(std::uint64_t layoutKey, int drawState, const DrawStates& reachable);
    void Clear();
    std::size_t size() const { return _used; }

  private:
    struct Slot {
        std::uint64_t key = 0;  // 0 marks an empty slot
        DrawStates states;
    };
    void Grow();

    std::vector<Slot> _slots;
    std::size_t _used = 0;
    std::size_t _initial;
};

}  // namespace solver
