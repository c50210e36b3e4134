#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

// Sort key of one draw item: sorting layer order, then sorting order (clamped to -32768..32767), then
// farther z first (larger z is farther away). A larger key is drawn later, i.e. on top. Ties keep the
// submission order.
std::uint64_t MakeSortKey(int sortingLayerId, int sortingOrder, float depth);

// One textured quad in window pixels (origin top left, y down). Corners go round the quad: the image's
// top left, top right, bottom right, bottom left (a mirrored quad simply has them in the other turn).
struct DrawItem {
    Vec2 corners[4];
    Vec2 uvs[4];                       // 0..1 texture coordinates per corner
    Color color = Color::White();      // multiplies the texture
    const Texture* texture = nullptr;  // null: a solid colour quad
    int sortingLayer = 0;              // SortingLayers id
    int sortingOrder = 0;
    float depth = 0;  // world z (UI items: 0)
    bool clipped = false;
    Rect clip;                     // window pixels, used when clipped
    const void* source = nullptr;  // the component that submitted it (for tests and tools)
    std::uint64_t sortKey = 0;     // set by DrawList::Sort
};

// The frame's items. Submit in any order, then Sort() puts them in draw order (first drawn first).
// Storage is kept between frames: Clear() does not release it.
class DrawList {
  public:
    void Clear();
    DrawItem& Add(const DrawItem& item) { return _items.emplace_back(item); }
    // Appends a default item to be filled in place.
    DrawItem& Add() { return _items.emplace_back(); }
    // Computes every item's sort key and puts the items in draw order.
    void Sort();

    const std::vector<DrawItem>& items() const { return _items; }
    std::size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    const DrawItem& operator[](std::size_t i) const { return _items[i]; }

  private:
    struct Order {
        std::uint64_t key;
        std::uint32_t index;
    };
    std::vector<DrawItem> _items;
    std::vector<DrawItem> _scratch;
    std::vector<Order> _order;
};

// Something that adds its own items to the frame's draw list (UI layers, particle bursts).
class IDrawProvider {
  public:
    virtual ~IDrawProvider() = default;
    virtual void CollectDrawItems(DrawList& list) = 0;
};

}  // namespace engine
