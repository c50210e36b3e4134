#include "solver/RelaxedAnswers.h"

#include "solver/Reach.h"

namespace solver {

RelaxedAnswers::RelaxedAnswers(std::size_t initialSlots, std::size_t maxSlots)
    : _slots(initialSlots), _initial(initialSlots), _max(maxSlots) {}

bool RelaxedAnswers::Lost(const Position& p, std::uint64_t key) {
    const std::uint64_t known = key & ~std::uint64_t{1};
    std::uint64_t& slot = _slots[key & (_slots.size() - 1)];
    if (known != 0 && (slot & ~std::uint64_t{1}) == known)
        return slot & 1u;
    const bool lost = RelaxedLost(p);
    if (known == 0)
        return lost;  // an empty slot reads 0: this key is not stored
    slot = known | (lost ? 1u : 0u);
    if (++_stored > _slots.size() && _slots.size() < _max)
        Grow();
    return lost;
}

void RelaxedAnswers::Clear() {
    if (_slots.size() > _initial) {
        decltype(_slots)(_initial).swap(_slots);
        _stored = 0;
    }
}

void RelaxedAnswers::Grow() {
    decltype(_slots) old(_slots.size() * 2);
    old.swap(_slots);
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = 0; i < old.size(); ++i) {
        // The key's lowest bit is the old place's, the answer's bit is the slot's.
        if (old[i] != 0)
            _slots[((old[i] & ~std::uint64_t{1}) | (i & 1u)) & mask] = old[i];
    }
    _stored = 0;
}

}  // namespace solver
