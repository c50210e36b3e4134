#include "solver/VisitedSet.h"

#include <algorithm>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "solver/Position.h"

namespace solver {

template <class T>
T* VisitedSet::LargePageAllocator<T>::allocate(std::size_t n) {
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kLargePage) {
        if (void* p = std::malloc(bytes))
            return static_cast<T*>(p);
        throw std::bad_alloc();
    }
    void* p = std::aligned_alloc(kLargePage, (bytes + kLargePage - 1) / kLargePage * kLargePage);
    if (!p)
        throw std::bad_alloc();
#if defined(__linux__)
    madvise(p, bytes, MADV_HUGEPAGE);  // only advice: without it the table still works on small pages
#endif
    return static_cast<T*>(p);
}

VisitedSet::VisitedSet(std::size_t initialCapacity) : _slots(initialCapacity), _initial(initialCapacity) {}

bool VisitedSet::Insert(std::uint64_t key, int drawState, int stockCount) {
    if (key == 0)
        key = 1;
    if (2 * (_used + 1) > _slots.size())
        Grow();
    const std::size_t mask = _slots.size() - 1;
    Slot* room = nullptr;  // a slot of this layout with a state free
    for (std::size_t i = key & mask;; i = (i + 1) & mask) {
        Slot& slot = _slots[i];
        if (slot.key == key) {
            for (std::uint8_t met : slot.states) {
                if (met == kNoState) {
                    room = room ? room : &slot;
                    break;
                }
                if (DrawsLead(stockCount, met, drawState))
                    return false;
            }
            continue;
        }
        if (slot.key != 0)
            continue;
        if (!room) {
            slot.key = key;
            room = &slot;
            ++_used;
        }
        *std::find(room->states.begin(), room->states.end(), kNoState) = static_cast<std::uint8_t>(drawState);
        return true;
    }
}

void VisitedSet::Clear() {
    // A big table from an earlier hard search is given back rather than wiped at every search.
    if (_slots.size() > _initial)
        Slots(_initial).swap(_slots);
    else
        std::fill(_slots.begin(), _slots.end(), Slot{});
    _used = 0;
}

void VisitedSet::Grow() {
    Slots old(_slots.size() * 2);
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
