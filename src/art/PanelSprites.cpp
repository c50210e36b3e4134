#include "art/PanelSprites.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "art/Canvas.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace {

// The corner radius the outline actually gets on a panel of the style's full size.
double EffectiveRadius(const PanelStyle& s) {
    const double inset = s.borderWidth / 2.0;
    const double w = s.width - 2 * inset, h = s.height - 2 * inset;
    return std::clamp(static_cast<double>(s.radius), 0.0, std::max(0.0, std::min(w, h) / 2));
}

// How a panel is cut: the texture's size and the nine-slice borders, across (left and right) and
// down (top and bottom). A side that keeps all its pixels has no border: drawn at its size, it needs
// no slicing that way, and fewer quads draw faster.
struct Layout {
    int width = 0;
    int height = 0;
    int borderAcross = 0;
    int borderDown = 0;
};

// The columns (and, for a flat panel, rows) the corners and the outline need, plus a short middle.
Layout LayoutFor(const PanelStyle& s) {
    // Slicing pays for large panels (dialogs, the award); a small control (a button, the coin pill)
    // costs little whole, and whole it has no slice edges, which a software renderer can cover twice
    // at a fractional scale (a faint seam across a translucent panel).
    constexpr int kSliceFromBytes = 256 * 1024;
    if (!s.sliced || s.width * s.height * 4 < kSliceFromBytes)
        return {s.width, s.height, 0};
    constexpr int kMiddle = 4;
    const double radius = EffectiveRadius(s);
    const bool shaped = radius > 0 || (s.borderWidth > 0 && (s.border >> 24) != 0);
    // Past its corners' extent (the outline's inset plus the radius) a row of the panel is the same
    // colour all along; one more pixel keeps the corners' antialiasing whole.
    const int corner = shaped ? static_cast<int>(std::ceil(s.borderWidth / 2.0 + radius)) + 1 : 0;
    const int border = std::min({corner, s.width / 2, s.height / 2});
    const int compact = 2 * border + kMiddle;
    const bool flat = s.fill == s.fillLow && !s.highlight;
    Layout layout;
    layout.width = std::min(s.width, compact);
    layout.height = flat ? std::min(s.height, compact) : s.height;
    layout.borderAcross = layout.width < s.width ? border : 0;
    layout.borderDown = layout.height < s.height ? border : 0;
    return layout;
}

// Draws the style's panel `width` x `height` pixels large: the full size, or a compact one from
// LayoutFor (the same outline with the middle cut short).
art::Image Draw(const PanelStyle& s, int width, int height) {
    art::Canvas canvas(width, height);
    cairo_t* cr = canvas.cr();
    const double inset = s.borderWidth / 2.0;
    const double w = width - 2 * inset, h = height - 2 * inset;
    art::RoundedRectPath(cr, inset, inset, w, h, EffectiveRadius(s));
    if (s.fill == s.fillLow) {
        art::SetColor(cr, s.fill);
        cairo_fill_preserve(cr);
    } else {
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, height);
        art::AddColorStop(gradient, 0, s.fill);
        art::AddColorStop(gradient, 1, s.fillLow);
        cairo_set_source(cr, gradient);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(gradient);
    }
    if (s.highlight) {
        cairo_save(cr);
        cairo_clip_preserve(cr);
        cairo_pattern_t* light = cairo_pattern_create_linear(0, 0, 0, height * 0.55);
        cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 1, 0);
        cairo_set_source(cr, light);
        cairo_rectangle(cr, 0, 0, width, height * 0.55);
        cairo_fill(cr);
        cairo_pattern_destroy(light);
        cairo_restore(cr);
    }
    if (s.borderWidth > 0 && (s.border >> 24) != 0) {
        art::SetColor(cr, s.border);
        cairo_set_line_width(cr, s.borderWidth);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    return canvas.ToImage();
}

}  // namespace

engine::SpriteRef RoundedPanelSprite(const PanelStyle& style) {
    if (style.width <= 0 || style.height <= 0) {
        engine::Log::Warning("RoundedPanelSprite: size " + std::to_string(style.width) + "x" +
                             std::to_string(style.height) + " is not positive");
        return nullptr;
    }
    // Few styles exist in a run (one per dialog and button kind), so a short list serves as the cache.
    static std::vector<std::pair<PanelStyle, engine::SpriteRef>> cache;
    for (const auto& [cached, sprite] : cache) {
        if (cached == style)
            return sprite;
    }
    const Layout layout = LayoutFor(style);
    // Drawn when first drawn on screen (or read): of the many panels the scene builds, the first
    // frame shows a few.
    auto texture = engine::Texture::Pending(layout.width, layout.height, [style, layout] {
        return Draw(style, layout.width, layout.height).rgba;
    });
    if (!texture)
        return nullptr;
    texture->name = "panel";
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->region = {0, 0, static_cast<float>(layout.width), static_cast<float>(layout.height)};
    sprite->texture = std::move(texture);
    const auto across = static_cast<float>(layout.borderAcross), down = static_cast<float>(layout.borderDown);
    sprite->border = {across, down, across, down};
    sprite->name = "panel";
    cache.emplace_back(style, sprite);
    return sprite;
}

namespace PanelStyles {

PanelStyle Dialog(int width, int height) {
    PanelStyle s;
    s.width = width;
    s.height = height;
    s.radius = 36;
    s.fill = 0xFFFDFBF6;
    s.fillLow = 0xFFF1ECE2;
    s.border = 0xFF8A9BB0;
    s.borderWidth = 4;
    return s;
}

PanelStyle Button(int width, int height, std::uint32_t color) {
    PanelStyle s;
    s.width = width;
    s.height = height;
    s.radius = height * 0.3f;
    s.fill = color;
    // 20% darker towards the bottom edge.
    auto darker = [](std::uint32_t c) {
        const std::uint32_t r = ((c >> 16) & 0xFF) * 4 / 5, g = ((c >> 8) & 0xFF) * 4 / 5,
                            b = (c & 0xFF) * 4 / 5;
        return (c & 0xFF000000u) | (r << 16) | (g << 8) | b;
    };
    s.fillLow = darker(color);
    s.border = darker(s.fillLow);
    s.borderWidth = 2;
    s.highlight = true;
    return s;
}

}  // namespace PanelStyles
