#include "engine/render/HiddenItems.h"

#include <algorithm>
#include <cmath>

namespace engine {

HiddenItems::Box HiddenItems::BoundsOf(const DrawItem& item) {
    Box b{item.corners[0].x, item.corners[0].y, item.corners[0].x, item.corners[0].y};
    for (const Vec2& c : item.corners) {
        b.x0 = std::min(b.x0, c.x);
        b.y0 = std::min(b.y0, c.y);
        b.x1 = std::max(b.x1, c.x);
        b.y1 = std::max(b.y1, c.y);
    }
    return b;
}

bool HiddenItems::CoverCandidate(const DrawItem& item, const Box& bounds, Box& cover) {
    // Full opacity as the renderer is given it: the alpha byte is 255, so the blend keeps none of what
    // is under it.
    const float alpha = std::clamp(item.color.a, 0.0f, 1.0f);
    if (std::lround(alpha * 255) != 255)
        return false;
    // Axis-aligned: every corner is a corner of the bounds, two by two on each side, so the quad is its
    // bounding box (a rotated or skewed quad leaves parts of it bare).
    for (const Vec2& c : item.corners) {
        if ((c.x != bounds.x0 && c.x != bounds.x1) || (c.y != bounds.y0 && c.y != bounds.y1))
            return false;
    }
    for (int k = 0; k < 4; ++k) {
        const Vec2& a = item.corners[k];
        const Vec2& b = item.corners[(k + 1) % 4];
        if (a.x != b.x && a.y != b.y)
            return false;  // a diagonal side: two corners of the box are missing
    }
    cover = bounds;
    if (item.clipped) {
        // The clip is applied in whole pixels, rounded outwards (as the painter does): what is inside
        // this box is inside the clip.
        cover.x0 = std::max(cover.x0, std::floor(item.clip.x));
        cover.y0 = std::max(cover.y0, std::floor(item.clip.y));
        cover.x1 = std::min(cover.x1, std::ceil(item.clip.x + item.clip.w));
        cover.y1 = std::min(cover.y1, std::ceil(item.clip.y + item.clip.h));
    }
    return cover.x1 > cover.x0 && cover.y1 > cover.y0 && cover.Area() >= kMinCoverArea;
}

bool HiddenItems::Covered(const Box& box) const {
    for (std::size_t k = 0; k < _covers.count; ++k) {
        const Box& c = _covers.boxes[k];
        if (box.x0 >= c.x0 && box.y0 >= c.y0 && box.x1 <= c.x1 && box.y1 <= c.y1)
            return true;
    }
    return false;
}

void HiddenItems::AddCover(const Box& cover) {
    if (_covers.count < kMaxCovers) {
        _covers.boxes[_covers.count++] = cover;
        return;
    }
    Box* smallest = std::min_element(_covers.boxes.begin(), _covers.boxes.end(),
                                     [](const Box& a, const Box& b) { return a.Area() < b.Area(); });
    if (smallest->Area() < cover.Area())
        *smallest = cover;
}

}  // namespace engine
