#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiQuad.h"

namespace engine {

namespace {

// One axis of a nine-slice: the three spans' edges in window pixels and in texture fractions.
struct SliceAxis {
    float px[4];
    float uv[4];
};

// `start`/`length`: the drawn rect along the axis in window pixels; `pxPerUnit`: window pixels per UI
// unit; `low`/`high`: the borders in texture pixels at the start and end of the region, which spans
// `regionStart`..`regionStart + regionLength` of a texture `textureLength` pixels long.
SliceAxis Slice(float start, float length, float pxPerUnit, float low, float high, float regionStart,
                float regionLength, float textureLength) {
    // A border wider than the region would read outside it: keep both within the region.
    low = std::clamp(low, 0.0f, regionLength);
    high = std::clamp(high, 0.0f, regionLength);
    if (low + high > regionLength) {
        const float fit = regionLength / (low + high);
        low *= fit;
        high *= fit;
    }
    float a = low * pxPerUnit, b = high * pxPerUnit;
    if (a + b > length) {
        const float fit = a + b > 0 ? length / (a + b) : 0;
        a *= fit;
        b *= fit;
    }
    // Every edge sits on a whole window pixel. The slices share their inner edges, and a rasterizer
    // may not split a fractional one between two quads: SDL's software renderer cuts each quad's
    // position and size down to whole pixels apart, which left a column (or row) of neither slice
    // showing what lies under the panel.
    SliceAxis axis;
    axis.px[0] = std::round(start);
    axis.px[3] = std::max(axis.px[0], std::round(start + length));
    axis.px[1] = std::min(std::max(std::round(start + a), axis.px[0]), axis.px[3]);
    axis.px[2] = std::min(std::max(std::round(start + length - b), axis.px[1]), axis.px[3]);
    axis.uv[0] = regionStart / textureLength;
    axis.uv[1] = (regionStart + low) / textureLength;
    axis.uv[2] = (regionStart + regionLength - high) / textureLength;
    axis.uv[3] = (regionStart + regionLength) / textureLength;
    return axis;
}

}  // namespace

const std::shared_ptr<Texture>& Image::WhiteTexture() {
    static const std::shared_ptr<Texture> white =
        Texture::FromPixels(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    return white;
}

Rect Image::DrawnRect(Rect rect) const {
    if (!preserveAspect || !_sprite || !_sprite->border.IsZero() || _sprite->region.w <= 0 ||
        _sprite->region.h <= 0 || rect.w <= 0 || rect.h <= 0)
        return rect;
    const float aspect = _sprite->region.w / _sprite->region.h;
    float w = rect.w, h = rect.w / aspect;
    if (h > rect.h) {
        h = rect.h;
        w = h * aspect;
    }
    return {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
}

void Image::Draw(UiDrawContext& context, const UiSpace& space) {
    const Color c = DrawColor(context);
    if (c.a <= 0)
        return;
    const Rect screen = space.ToScreen(DrawnRect(space.rect));
    if (!_sprite || !_sprite->texture) {
        EmitUiQuad(context, screen, {0, 0, 1, 1}, c, WhiteTexture(), this);
        return;
    }
    const Texture& tex = *_sprite->texture;
    const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    const Rect& region = _sprite->region;
    const bool hasRegion = tw > 0 && th > 0 && region.w > 0 && region.h > 0;
    if (hasRegion && !_sprite->border.IsZero()) {
        DrawSliced(context, space, screen, c);
        return;
    }
    Rect uv{0, 0, 1, 1};
    if (hasRegion)
        uv = {region.x / tw, region.y / th, region.w / tw, region.h / th};
    EmitUiQuad(context, screen, uv, c, _sprite->texture, this);
}

void Image::DrawSliced(UiDrawContext& context, const UiSpace& space, Rect screen, Color color) {
    const Texture& tex = *_sprite->texture;
    const Rect& region = _sprite->region;
    const SpriteBorder& border = _sprite->border;
    // The screen rect's top comes first (y down), as does the region's top row in the texture.
    const SliceAxis x = Slice(screen.x, screen.w, std::abs(space.scale.x), border.left, border.right,
                              region.x, region.w, static_cast<float>(tex.width()));
    const SliceAxis y = Slice(screen.y, screen.h, std::abs(space.scale.y), border.top, border.bottom,
                              region.y, region.h, static_cast<float>(tex.height()));
    for (int row = 0; row < 3; ++row) {
        const float h = y.px[row + 1] - y.px[row];
        if (h <= 0)
            continue;
        for (int col = 0; col < 3; ++col) {
            const float w = x.px[col + 1] - x.px[col];
            if (w <= 0)
                continue;
            EmitUiQuad(context, {x.px[col], y.px[row], w, h},
                       {x.uv[col], y.uv[row], x.uv[col + 1] - x.uv[col], y.uv[row + 1] - y.uv[row]}, color,
                       _sprite->texture, this);
        }
    }
}

}  // namespace engine
