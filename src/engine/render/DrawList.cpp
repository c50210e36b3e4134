#include "engine/render/DrawList.h"

#include <algorithm>
#include <bit>

#include "engine/render/SortingLayers.h"

namespace engine {

namespace {

// Maps a float to an unsigned integer with the same order (larger float -> larger integer).
std::uint32_t OrderedBits(float f) {
    if (f == 0)
        f = 0;  // -0 sorts with +0
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
    return (bits & 0x80000000u) ? ~bits : (bits | 0x80000000u);
}

}  // namespace

std::uint64_t MakeSortKey(int sortingLayerId, int sortingOrder, float depth) {
    const std::uint64_t layer = static_cast<std::uint64_t>(SortingLayers::OrderOf(sortingLayerId)) & 0xffff;
    const int clamped = std::clamp(sortingOrder, -32768, 32767);
    const std::uint64_t order = static_cast<std::uint64_t>(clamped + 32768);
    // Farther (larger z) is drawn first, so the depth part grows as z falls.
    const std::uint64_t nearness = ~OrderedBits(depth);
    return (layer << 48) | (order << 32) | nearness;
}

void DrawList::Clear() {
    _items.clear();
}

void DrawList::Sort() {
    _order.clear();
    bool sorted = true;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        DrawItem& item = _items[i];
        item.sortKey = MakeSortKey(item.sortingLayer, item.sortingOrder, item.depth);
        _order.push_back({_items[i].sortKey, static_cast<std::uint32_t>(i)});
        if (i > 0 && _items[i].sortKey < _items[i - 1].sortKey)
            sorted = false;
    }
    if (sorted)
        return;
    std::sort(_order.begin(), _order.end(), [](const Order& a, const Order& b) {
        return a.key != b.key ? a.key < b.key : a.index < b.index;
    });
    _scratch.clear();
    for (const Order& o : _order)
        _scratch.push_back(_items[o.index]);
    _items.swap(_scratch);
}

}  // namespace engine
