#include "solver/RelaxedAnswers.h"

#include <algorithm>

#include "solver/Reach.h"

namespace solver {

namespace {

constexpr int kAnswerBits = 2;
constexpr unsigned kAnswered = 2;  // with the answer in bit 0, so that no value is 0
constexpr int kStateBits = 8;
constexpr unsigned kKept = 0x80;  // with the draw state (below 128) in the bits under it
// The layouts' table is looked up by another word than the same layout's whole key would be.
constexpr std::uint64_t kLayoutSalt = 0x6A09E667F3BCC908ull;

}  // namespace

RelaxedAnswers::RelaxedAnswers(std::size_t initialSlots, std::size_t maxSlots)
    : _byKey(initialSlots, maxSlots, kAnswerBits), _keptWhen(initialSlots, maxSlots, kStateBits) {}

bool RelaxedAnswers::Lost(const Position& p, std::uint64_t layoutKey) {
    const std::uint64_t key = p.KeyWithLayout(layoutKey);
    if (const int known = _byKey.ValueFor(key); known >= 0)
        return known & 1;
    const std::uint64_t layout = layoutKey ^ kLayoutSalt;
    const int state = p.stock.DrawState();
    if (const int kept = _keptWhen.ValueFor(layout);
        kept >= 0 && DrawsLead(p.stock.count, state, kept & ~static_cast<int>(kKept)))
        return false;
    const bool lost = RelaxedLost(p);
    _byKey.Store(key, kAnswered | (lost ? 1u : 0u));
    if (!lost)
        _keptWhen.Store(layout, kKept | static_cast<unsigned>(state));
    return lost;
}

void RelaxedAnswers::Prefetch(const Position& p, std::uint64_t layoutKey) const {
    _byKey.Prefetch(p.KeyWithLayout(layoutKey));
    _keptWhen.Prefetch(layoutKey ^ kLayoutSalt);
}

void RelaxedAnswers::Clear() {
    _byKey.Clear();
    _keptWhen.Clear();
}

RelaxedAnswers::Slots::Slots(std::size_t initial, std::size_t max, int lowBits)
    : _low((std::uint64_t{1} << lowBits) - 1) {
    // The place of a slot must hold all the bits its value replaces.
    _initial = std::max<std::size_t>(initial, _low + 1);
    _max = std::max(max, _initial);
    _slots.resize(_initial);
}

void RelaxedAnswers::Slots::Store(std::uint64_t key, unsigned value) {
    At(key) = (key & ~_low) | value;
    // Grown early: the table is small at first for the many positions decided in a few hundred steps,
    // and a hard one asks about many more positions than a small table keeps.
    if (4 * ++_stored > _slots.size() && _slots.size() < _max)
        Grow();
}

void RelaxedAnswers::Slots::Clear() {
    if (_slots.size() > _initial) {
        decltype(_slots)(_initial).swap(_slots);
        _stored = 0;
    }
}

void RelaxedAnswers::Slots::Grow() {
    decltype(_slots) old(_slots.size() * 2);
    old.swap(_slots);
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = 0; i < old.size(); ++i) {
        // The key's lowest bits are the old place's.
        if (old[i] != 0)
            _slots[((old[i] & ~_low) | (i & _low)) & mask] = old[i];
    }
    _stored = 0;
}

}  // namespace solver
