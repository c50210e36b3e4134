#include "solver/VisitedSet.h"

#include <algorithm>

namespace solver {

VisitedSet::VisitedSet(std::size_t initialCapacity) : _slots(initialCapacity), _initial(initialCapacity) {}

bool VisitedSet::Insert(std::uint64_t key, int drawState, const DrawStates& reachable) {
    if (key == 0)
        key = 1;
    if (2 * (_used + 1) > _slots.size())
        Grow();
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = key & mask;; i = (i + 1) & mask) {
        Slot& slot = _slots[i];
        if (slot.key == key) {
            if (slot.states.Has(drawState))
                return false;
            slot.states.low |= reachable.low;
            slot.states.high |= reachable.high;
            return true;
        }
        if (slot.key == 0) {
            slot.key = key;
            slot.states = reachable;
            ++_used;
            return true;
        }
    }
}

void VisitedSet::Clear() {
    // A big table from an earlier hard search is given back rather than wiped at every search.
    if (_slots.size() > _initial)
        std::vector<Slot>(_initial).swap(_slots);
    else
        std::fill(_slots.begin(), _slots.end(), Slot{});
    _used = 0;
}

void VisitedSet::Grow() {
    std::vector<Slot> old(_slots.size() * 2);
    old.swap(_slots);
    const std::size_t mask = _slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.key == 0)
            continue;
        std::size_t i = slot.key & mask;
        while (_slots[i].key != 0)
            i = (i + 1) & mask;
        _slots[i] = slot;
    }
}

}  // namespace solver
