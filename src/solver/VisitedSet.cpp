/*
 * Remembers met layouts with their draw states, so that a search can tell whether a position
 * offers anything new. Lookups start at the slot given by the key's low bits and walk to the first
 * empty slot, since one layout may fill several slots. A state has to be inserted before MarkDone
 * can flag it, and Done answers from flagged states alone.
 */
#include "solver/VisitedSet.h"

#include <algorithm>

#include "solver/Position.h"

namespace solver {

// The capacity must be a power of two: probing masks the key with size - 1, and doubling in Grow
// keeps that true.
VisitedSet::VisitedSet(std::size_t initialCapacity) : _slots(initialCapacity), _initial(initialCapacity) {}

bool VisitedSet::Insert(std::uint64_t key, int drawState, int stockCount) {
    if (key == 0)
        key = 1;
    // Growing comes before the probe, because it moves the slots and would leave `room` pointing
    // into the old table. With 8 slots a fourth still fits (2 * 4 = 8); before a fifth (10 > 8)
    // the table doubles.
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
                if (DrawsLead(stockCount, met & ~kDone, drawState))
                    return false;
            }
            continue;
        }
        if (slot.key != 0)
            continue;
        // The first empty slot ends the key's chain, so only here is it certain that no recorded
        // state covers this one.
        if (!room) {
            slot.key = key;
            room = &slot;
            ++_used;
        }
        *std::find(room->states.begin(), room->states.end(), kNoState) = static_cast<std::uint8_t>(drawState);
        return true;
    }
}

template <class Visit>
bool VisitedSet::AnySlotOf(std::uint64_t key, Visit visit) const {
    if (key == 0)
        key = 1;
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = key & mask; _slots[i].key != 0; i = (i + 1) & mask) {
        if (_slots[i].key == key && visit(i))
            return true;
    }
    return false;
}

void VisitedSet::MarkDone(std::uint64_t key, int drawState) {
    AnySlotOf(key, [&](std::size_t i) {
        for (std::uint8_t& met : _slots[i].states) {
            if (met == drawState) {
                met |= kDone;
                return true;
            }
        }
        return false;
    });
}

bool VisitedSet::Done(std::uint64_t key, int drawState, int stockCount) const {
    return AnySlotOf(key, [&](std::size_t i) {
        for (std::uint8_t met : _slots[i].states) {
            // kNoState (0xFF) also has the kDone bit set, so it must be ruled out before the flag
            // is tested.
            if (met == kNoState)
                break;
            if ((met & kDone) && DrawsLead(stockCount, met & ~kDone, drawState))
                return true;
        }
        return false;
    });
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
