/*
 * Draws the advert artwork with cairo, straight from code. The three public functions each make a
 * canvas of at least 1 x 1 pixel, paint it from back to front and hand back an image. The two
 * scenes fill a box from the origin to (w, h), so the banner can reuse one as its icon by moving
 * the origin. Round shapes and lettering in the scenes scale with the shorter side, positions with
 * the width and height. Each fill uses up the path, which lets the next shape start without
 * clearing it.
 */
#include "art/AdPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/Canvas.h"

namespace art {
namespace {

// Cairo takes its own reference to the pattern when it becomes the source, so dropping ours at the
// end is correct. The gradient stays the current source afterwards, so callers set a colour before
// their next fill.
void VerticalGradient(cairo_t* cr, double w, double h, Argb top, Argb bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    auto stop = [&](double at, Argb c) {
        cairo_pattern_add_color_stop_rgba(g, at, ((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0,
                                          (c & 0xFF) / 255.0, ((c >> 24) & 0xFF) / 255.0);
    };
    stop(0, top);
    stop(1, bottom);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// Only the red, green and blue of `color` count; the opacity runs from 0.9 at the centre through
// 0.35 at 35% of the radius to nothing at the rim. Like the gradient above, it leaves its pattern
// as the source.
void Glow(cairo_t* cr, double x, double y, double r, Argb color) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    const double cr_ = ((color >> 16) & 0xFF) / 255.0, cg = ((color >> 8) & 0xFF) / 255.0,
                 cb = (color & 0xFF) / 255.0;
    cairo_pattern_add_color_stop_rgba(g, 0, cr_, cg, cb, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 0.35, cr_, cg, cb, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, cr_, cg, cb, 0);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

// An island: a low hill with a little house whose window is lit.
void Island(cairo_t* cr, double cx, double baseY, double width, Argb land) {
    SetColor(cr, land);
    cairo_move_to(cr, cx - width / 2, baseY);
    cairo_curve_to(cr, cx - width * 0.3, baseY - width * 0.32, cx + width * 0.3, baseY - width * 0.32,
                   cx + width / 2, baseY);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The hill's control points are 0.32 of the width up, and such a curve peaks at three quarters
    // of that, 0.24. The house's floor (hy + hw) lies at that height, so it stands on the summit;
    // change both numbers together.
    const double hw = width * 0.14, hx = cx - hw / 2, hy = baseY - width * 0.24 - hw;
    SetColor(cr, 0xFF1B1530);
    cairo_rectangle(cr, hx, hy, hw, hw);
    cairo_fill(cr);
    cairo_move_to(cr, hx - hw * 0.15, hy);
    cairo_line_to(cr, hx + hw / 2, hy - hw * 0.6);
    cairo_line_to(cr, hx + hw * 1.15, hy);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColor(cr, 0xFFFFC857);
    cairo_rectangle(cr, hx + hw * 0.35, hy + hw * 0.35, hw * 0.3, hw * 0.3);
    cairo_fill(cr);
}

// `s` is the body's width and (x, y) its centre. The halo goes first so that the body covers its
// bright middle.
void Lantern(cairo_t* cr, double x, double y, double s) {
    Glow(cr, x, y, s * 2.6, 0xFFFFB347);
    SetColor(cr, 0xFFFF7A3D);
    RoundedRectPath(cr, x - s * 0.5, y - s * 0.7, s, s * 1.4, s * 0.4);
    cairo_fill(cr);
    SetColor(cr, 0xFFFFE3A3);
    RoundedRectPath(cr, x - s * 0.22, y - s * 0.45, s * 0.44, s * 0.9, s * 0.2);
    cairo_fill(cr);
}

void LanternIsles(cairo_t* cr, double w, double h) {
    VerticalGradient(cr, w, h, 0xFF0E1740, 0xFF5A2E6E);
    const double u = std::min(w, h);
    // Stars at fixed spots (a hash of the index), the moon, the sea.
    SetColor(cr, 0xCCFFFFFF);
    // The seed is the same at each call, so the sky is too. The top 24 bits of the state give a
    // number from 0 up to, but not including, 1. A star takes three draws in order (x, y, radius),
    // so adding a draw moves the stars after it.
    std::uint32_t seed = 0x9E3779B9u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>(seed >> 8) / static_cast<double>(1u << 24);
    };
    for (int i = 0; i < 70; ++i) {
        const double sx = next() * w, sy = next() * h * 0.6;
        cairo_arc(cr, sx, sy, u * (0.002 + 0.003 * next()), 0, 2 * kPi);
        cairo_fill(cr);
    }
    Glow(cr, w * 0.78, h * 0.2, u * 0.22, 0xFFFFF2C4);
    SetColor(cr, 0xFFFFF6DA);
    cairo_arc(cr, w * 0.78, h * 0.2, u * 0.08, 0, 2 * kPi);
    cairo_fill(cr);

    // The sea begins at 0.68 of the height and the islands' feet are at 0.7, so no sky shows under
    // them.
    cairo_rectangle(cr, 0, h * 0.68, w, h * 0.32);
    SetColor(cr, 0xFF16294F);
    cairo_fill(cr);
    SetColor(cr, 0x55FFC857);
    for (int i = 0; i < 9; ++i) {
        const double y = h * (0.715 + 0.009 * i);
        cairo_rectangle(cr, w * (0.2 + 0.05 * (i % 3)), y, w * (0.15 + 0.02 * i), u * 0.004);
        cairo_fill(cr);
    }
    // Drawn after the light streaks, to cover them. In a square box this island starts at 0.22 -
    // 0.275 = -0.055 of the width, so it relies on the clip to cut its left end.
    Island(cr, w * 0.22, h * 0.7, u * 0.55, 0xFF2B1F47);
    Island(cr, w * 0.72, h * 0.7, u * 0.42, 0xFF33255A);
    Lantern(cr, w * 0.45, h * 0.42, u * 0.035);
    Lantern(cr, w * 0.58, h * 0.3, u * 0.028);
    Lantern(cr, w * 0.36, h * 0.24, u * 0.024);
    SetColor(cr, 0xFFFFE3A3);
    CenteredText(cr, "LANTERN ISLES", w * 0.5, h * 0.86, u * 0.075, true);
}

// Reaches `r` above and below the centre but only 0.85 `r` to each side.
void Gem(cairo_t* cr, double x, double y, double r, Argb color) {
    Glow(cr, x, y, r * 2.2, color);
    SetColor(cr, color);
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r * 0.85, y - r * 0.25);
    cairo_line_to(cr, x + r * 0.5, y + r);
    cairo_line_to(cr, x - r * 0.5, y + r);
    cairo_line_to(cr, x - r * 0.85, y - r * 0.25);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetColor(cr, 0x88FFFFFF);
    cairo_move_to(cr, x, y - r);
    cairo_line_to(cr, x + r * 0.3, y - r * 0.25);
    cairo_line_to(cr, x - r * 0.3, y - r * 0.25);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void GemGrotto(cairo_t* cr, double w, double h) {
    VerticalGradient(cr, w, h, 0xFF0B2B2E, 0xFF04121A);
    const double u = std::min(w, h);
    // Cave walls as dark arches.
    SetColor(cr, 0xFF061C20);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, w * 0.25, h * 0.3, w * 0.1, h * 0.7, 0, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, w, 0);
    cairo_curve_to(cr, w * 0.75, h * 0.3, w * 0.9, h * 0.7, w, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    const Argb colors[] = {0xFFE84A5F, 0xFF2EC4B6, 0xFFFFD166, 0xFF9B5DE5, 0xFF06D6A0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 5; ++col) {
            const double x = w * (0.22 + 0.14 * col), y = h * (0.3 + 0.16 * row);
            // Shifting the colours by two per row keeps equal ones apart: the rows start at
            // colours 0, 2 and 4, and no gem matches a neighbour, even diagonally.
            Gem(cr, x, y, u * 0.05, colors[(row * 2 + col) % 5]);
        }
    }
    SetColor(cr, 0xFFFFF1C1);
    CenteredText(cr, "GEM GROTTO", w * 0.5, h * 0.86, u * 0.075, true);
}

}  // namespace

Image HouseAdPicture(HouseAd ad, int widthPx, int heightPx) {
    Canvas canvas(std::max(1, widthPx), std::max(1, heightPx));
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    // The clip has to be set before the scene is painted, since it is what rounds the corners.
    RoundedRectPath(cr, 0, 0, w, h, std::min(w, h) * 0.04);
    cairo_clip(cr);
    if (ad == HouseAd::LanternIsles)
        LanternIsles(cr, w, h);
    else
        GemGrotto(cr, w, h);
    return canvas.ToImage();
}

Image HouseAdBanner(int widthPx, int heightPx) {
    Canvas canvas(std::max(1, widthPx), std::max(1, heightPx));
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    VerticalGradient(cr, w, h, 0xFF2A2350, 0xFF171236);
    const double icon = h * 0.72, pad = (h - icon) / 2;
    RoundedRectPath(cr, pad, pad, icon, icon, icon * 0.2);
    // The save and restore confine the clip and the moved origin to the icon; without them the
    // title and button would be shifted and cut away.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_translate(cr, pad, pad);
    LanternIsles(cr, icon, icon);
    cairo_restore(cr);
    SetColor(cr, 0xFFFFE3A3);
    // Centred between the icon's square, which ends at x = h, and 0.62 of the width. For 320 x 50
    // that is (50 + 198.4) / 2 = 124.2, while the button starts at 232.7.
    CenteredText(cr, "Lantern Isles", pad * 2 + icon + (w * 0.62 - pad * 2 - icon) / 2, h * 0.5, h * 0.24,
                 true);
    const double bw = w * 0.24, bh = h * 0.56, bx = w - bw - pad * 1.5, by = (h - bh) / 2;
    SetColor(cr, 0xFF2E9E5B);
    RoundedRectPath(cr, bx, by, bw, bh, bh * 0.3);
    cairo_fill(cr);
    SetColor(cr, 0xFFFFFFFF);
    CenteredText(cr, "PLAY", bx + bw / 2, by + bh / 2, bh * 0.36, true);
    return canvas.ToImage();
}

Image AdCloseButton(int sizePx) {
    Canvas canvas(std::max(1, sizePx), std::max(1, sizePx));
    cairo_t* cr = canvas.cr();
    const double s = canvas.width(), c = s / 2;
    SetColor(cr, 0xCC101018);
    cairo_arc(cr, c, c, s * 0.46, 0, 2 * kPi);
    // Keeps the circle's path for the white ring. The ring's outer edge is at 0.46 + 0.02 = 0.48
    // of the size, just inside the canvas.
    cairo_fill_preserve(cr);
    SetColor(cr, 0xFFFFFFFF);
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
    cairo_set_line_width(cr, s * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double d = s * 0.17;
    cairo_move_to(cr, c - d, c - d);
    cairo_line_to(cr, c + d, c + d);
    cairo_move_to(cr, c + d, c - d);
    cairo_line_to(cr, c - d, c + d);
    cairo_stroke(cr);
    return canvas.ToImage();
}

}  // namespace art
