/*
 * Draws the shop's small pictures with Cairo: a ring of dots, a downward chevron and a ribbon with
 * suit medallions. A size below a function's minimum gives an empty Image; otherwise it draws on a
 * fresh Canvas and returns ToImage, so no state passes between calls. Shapes scale with the
 * requested size, while the ribbon's inset and border keep fixed pixel widths.
 */
#include "art/ShopPictures.h"

#include <cmath>
#include <vector>

#include "art/Canvas.h"
#include "art/SuitShapes.h"

namespace art {

Image LoadingSpinner(int sizePx) {
    if (sizePx < 8)
        return {};
    Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    // Ring radius plus the largest dot is 0.36 + 0.075 = 0.435 of the size, under one half, so no
    // dot is cut off at the edge.
    const double c = sizePx / 2.0, r = sizePx * 0.36, dot = sizePx * 0.075;
    for (int i = 0; i < 12; ++i) {
        // Starts at the top and steps 30 degrees clockwise, as y points down; dot 11, the largest
        // and fully opaque, ends up beside dot 0, the faintest at alpha 0.15.
        const double a = -kPi / 2 + i * kPi / 6;
        cairo_new_path(cr);
        cairo_arc(cr, c + r * std::cos(a), c + r * std::sin(a), dot * (0.55 + 0.45 * i / 11.0), 0, 2 * kPi);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.15 + 0.85 * i / 11.0);
        cairo_fill(cr);
    }
    return canvas.ToImage();
}

Image Chevron(int sizePx) {
    if (sizePx < 8)
        return {};
    Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    const double s = sizePx;
    cairo_new_path(cr);
    cairo_move_to(cr, s * 0.2, s * 0.36);
    cairo_line_to(cr, s * 0.5, s * 0.66);
    cairo_line_to(cr, s * 0.8, s * 0.36);
    cairo_set_line_width(cr, s * 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_stroke(cr);
    return canvas.ToImage();
}

Image ShopHeader(bool centre, int widthPx, int heightPx) {
    if (widthPx < 16 || heightPx < 16)
        return {};
    Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    const double w = widthPx, h = heightPx, r = h * 0.3;
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, h);
    AddColorStop(fill, 0, 0xFF3D6FB8);
    AddColorStop(fill, 1, 0xFF1F3F73);
    cairo_new_path(cr);
    // The 2 px inset leaves room for the border, whose 3 px line reaches 1.5 px outside this path.
    RoundedRectPath(cr, 2, 2, w - 4, h - 4, r);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, 3);
    SetColor(cr, 0xFFE0B43C);
    cairo_stroke(cr);
    // The medallion: a gold disc with the four suits; the centre form has one at each end instead, so
    // the title between them stays clear.
    const double my = h / 2, mr = h * (centre ? 0.3 : 0.36);
    // With h = 150 and w = 1000 the discs sit at x = 93 and, in the centre form, also at x = 907.
    for (const double mx :
         centre ? std::vector<double>{h * 0.62, w - h * 0.62} : std::vector<double>{h * 0.62}) {
        cairo_new_path(cr);
        cairo_arc(cr, mx, my, mr, 0, 2 * kPi);
        SetColor(cr, 0xFFE0B43C);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, mx, my, mr * 0.82, 0, 2 * kPi);
        SetColor(cr, 0xFF1F3F73);
        cairo_fill(cr);
        const Suit suits[4] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
        const double off[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (int i = 0; i < 4; ++i) {
            cairo_new_path(cr);
            // The symbols reach about 0.64 of mr from the middle (0.42 offset plus half their
            // size), so they stay inside the 0.82 inner disc.
            AppendSuitPath(cr, suits[i], mx + off[i][0] * mr * 0.42, my + off[i][1] * mr * 0.42, mr * 0.42);
            SetColor(cr, IsRed(suits[i]) ? 0xFFFF8A80 : 0xFFFFFFFF);
            cairo_fill(cr);
        }
    }
    return canvas.ToImage();
}

}  // namespace art
