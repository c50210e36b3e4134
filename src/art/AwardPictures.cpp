#include "art/AwardPictures.h"

#include <algorithm>

#include "art/Canvas.h"

namespace AwardPictures {

art::Image Rays(int sizePx, int rayCount) {
    if (sizePx < 8 || rayCount < 1)
        return {};
    art::Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    const double c = sizePx / 2.0;
    const double r = sizePx / 2.0;

    // The rays: thin wedges, masked by a radial fade so they melt into the background.
    cairo_push_group(cr);
    const double wedge = art::kPi / rayCount;
    for (int i = 0; i < rayCount; ++i) {
        const double a = 2 * art::kPi * i / rayCount;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, r, a - wedge * 0.45, a + wedge * 0.45);
        cairo_close_path(cr);
    }
    art::SetColor(cr, 0xFFFFE39A);
    cairo_fill(cr);
    cairo_pattern_t* rays = cairo_pop_group(cr);
    cairo_pattern_t* fade = cairo_pattern_create_radial(c, c, 0, c, c, r);
    cairo_pattern_add_color_stop_rgba(fade, 0, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(fade, 0.45, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(fade, 1, 1, 1, 1, 0);
    cairo_set_source(cr, rays);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(rays);
    cairo_pattern_destroy(fade);

    // A warm glow in the middle.
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, r * 0.6);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.93, 0.65, 0.4);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.85, 0.4, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    return canvas.ToImage();
}

namespace {

void Band(cairo_t* cr, double x, double y, double w, double h, double r, art::Argb top, art::Argb bottom) {
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y, 0, y + h);
    art::AddColorStop(fill, 0, top | 0xFF000000);
    art::AddColorStop(fill, 1, bottom | 0xFF000000);
    cairo_new_path(cr);
    art::RoundedRectPath(cr, x, y, w, h, r);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

}  // namespace

art::Image Ribbon(int widthPx, int heightPx) {
    if (widthPx < 16 || heightPx < 8)
        return {};
    art::Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    const double w = widthPx, h = heightPx;
    const double tail = w * 0.12;   // width of each tail
    const double bandH = h * 0.78;  // the front band
    const double drop = h - bandH;  // how far the tails hang below it
    const double tailTop = drop * 0.9;

    // The tails behind the band: darker, with a notch cut into their outer ends.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? 0 : w - tail * 1.6;
        const double x1 = x0 + tail * 1.6;
        const double notchX = side == 0 ? x0 + tail * 0.45 : x1 - tail * 0.45;
        const double outer = side == 0 ? x0 : x1;
        const double inner = side == 0 ? x1 : x0;
        cairo_new_path(cr);
        cairo_move_to(cr, inner, tailTop);
        cairo_line_to(cr, outer, tailTop);
        cairo_line_to(cr, notchX, tailTop + (h - tailTop) / 2);
        cairo_line_to(cr, outer, h);
        cairo_line_to(cr, inner, h);
        cairo_close_path(cr);
        art::SetColor(cr, 0xFF8E1B2C);
        cairo_fill(cr);
        // The fold's shadow where the tail goes behind the band.
        cairo_new_path(cr);
        const double foldX = side == 0 ? tail * 1.6 - tail * 0.5 : w - tail * 1.6;
        cairo_rectangle(cr, foldX, bandH - drop * 0.1, tail * 0.5, drop * 1.1);
        art::SetColor(cr, 0xFF5A0F1A);
        cairo_fill(cr);
    }

    // The band: gold edge, red face, a light stripe on the upper half.
    const double bx = tail, bw = w - 2 * tail;
    Band(cr, bx, 0, bw, bandH, bandH * 0.22, 0xFFFFE08A, 0xFFC8901E);
    const double e = std::max(3.0, bandH * 0.07);
    Band(cr, bx + e, e, bw - 2 * e, bandH - 2 * e, bandH * 0.18, 0xFFE5394B, 0xFFB01E34);
    cairo_new_path(cr);
    art::RoundedRectPath(cr, bx + e * 2, e * 1.6, bw - 4 * e, (bandH - 2 * e) * 0.38, bandH * 0.12);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    cairo_fill(cr);
    return canvas.ToImage();
}

}  // namespace AwardPictures
