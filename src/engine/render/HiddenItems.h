#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace engine {

// Finds the items of a draw list that later items cover completely, so that a backend can leave them
// out (and not upload their pictures: a screen drawn over a whole table keeps the table's pictures out
// of the renderer until they show). Drawing a hidden item would change no pixel: it lies inside a
// later cover, which is an axis-aligned quad drawn at full opacity, either a solid colour or a picture
// whose every pixel is opaque, and whose clip (if any) still contains the item. Every pixel the item
// would touch is then painted over with the cover's own colour, whatever was under it.
class HiddenItems {
  public:
    // Items smaller than this (in square pixels) are never asked to be covers: they hide little and
    // would only cost opacity checks.
    static constexpr float kMinCoverArea = 64 * 64;
    static constexpr std::size_t kMaxCovers = 4;  // the largest covers seen so far are kept

    // Marks `items` (in draw order); `opaque(const Texture&)` tells whether a textured cover candidate's
    // picture is opaque everywhere (it is asked only about items that are drawn anyway). The flags are
    // kept between calls, so a steady frame allocates nothing.
    template <typename OpaqueTexture>
    void Find(const std::vector<DrawItem>& items, OpaqueTexture&& opaque) {
        _hidden.assign(items.size(), 0);
        _covers.clear();
        for (std::size_t i = items.size(); i-- > 0;) {
            const DrawItem& item = items[i];
            const Box box = BoundsOf(item);
            if (Covered(box)) {
                _hidden[i] = 1;
                continue;
            }
            Box cover;
            if (CoverCandidate(item, box, cover) && (!item.texture || opaque(*item.texture)))
                AddCover(cover);
        }
    }
    // Nothing hidden.
    void Clear() { _hidden.clear(); }
    bool hidden(std::size_t index) const { return index < _hidden.size() && _hidden[index] != 0; }

  private:
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float Area() const { return (x1 - x0) * (y1 - y0); }
    };
    static Box BoundsOf(const DrawItem& item);
    // Whether the item could cover what is under it (all but its picture's opacity), with the box of
    // window pixels it paints.
    static bool CoverCandidate(const DrawItem& item, const Box& bounds, Box& cover);
    bool Covered(const Box& box) const;
    void AddCover(const Box& cover);

    std::vector<std::uint8_t> _hidden;
    struct Covers {
        std::array<Box, kMaxCovers> boxes;
        std::size_t count = 0;
        void clear() { count = 0; }
    } _covers;
};

}  // namespace engine
