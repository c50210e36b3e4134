#include "solver/VisitedSet.h"

namespace solver {

VisitedSet::VisitedSet(std::size_t initialCapacity) : _slots(initialCapacity, 0), _initial(initialCapacity) {}

bool VisitedSet::Insert(std::uint64_t key) {
    if (key == 0)
        key = 1;  // 0 marks an empty slot
    if (2 * (_used + 1) > _slots.size())
        Grow();
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = key & mask;; i = (i + 1) & mask) {
        if (_slots[i] == key)
            return false;
        if (_slots[i] == 0) {
            _slots[i] = key;
            ++_used;
            return true;
        }
    }
}

void VisitedSet::Clear() {
    // A big table from an earlier hard search is given back rather than wiped at every search.
    if (_slots.size() > _initial)
        std::vector<std::uint64_t>(_initial, 0).swap(_slots);
    else
        std::fill(_slots.begin(), _slots.end(), 0);
    _used = 0;
}

void VisitedSet::Grow() {
    std::vector<std::uint64_t> old(_slots.size() * 2, 0);
    old.swap(_slots);
    const std::size_t mask = _slots.size() - 1;
    for (std::uint64_t key : old) {
        if (key == 0)
            continue;
        std::size_t i = key & mask;
        while (_slots[i] != 0)
            i = (i + 1) & mask;
        _slots[i] = key;
    }
}

}  // namespace solver
