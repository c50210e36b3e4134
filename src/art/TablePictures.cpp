/*
 * Draws the table's pictures: backgrounds, a darkening overlay, a wall preview, empty card places,
 * the stock pile, a coin, a glow and award slots. Functions return an empty Image for sizes or
 * suits out of range, then draw in layers from back to front on their own Canvas. FeltFor supplies
 * the colours shared by background and overlay, DrawSpotBase the shape under the empty places, and
 * WallPreview is assembled from the other functions' pictures.
 */
#include "art/TablePictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "art/Canvas.h"
#include "art/SuitShapes.h"

namespace art {
namespace {

struct Felt {
    Argb centre, edge;
};

// Styles without a case of their own get the green pair, so a new style still draws before it has
// colours here.
Felt FeltFor(TableStyle style) {
    switch (style) {
        case TableStyle::BlueFelt:
            return {0xFF2C6FA8, 0xFF123A63};
        case TableStyle::RedFelt:
            return {0xFFA83838, 0xFF5A1616};
        case TableStyle::Charcoal:
            return {0xFF4A5058, 0xFF1E2226};
        case TableStyle::PurpleVelvet:
            return {0xFF6A3D8F, 0xFF2B1240};
        case TableStyle::WoodGrain:
            return {0xFFA86E3C, 0xFF5A3418};
        default:
            return {0xFF2E9457, 0xFF0F4A2A};
    }
}

// Fine, even grain: each pixel is nudged by a small pseudo-random amount (fixed seed, so every run
// makes the same picture).
void AddGrain(Image& image, int amount) {
    std::uint32_t state = 0x9E3779B9u;
    // Walks whole four-byte pixels; the i + 3 test stops before an incomplete one.
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // For amount 3 the remainder is 0..6, so delta runs from -3 to 3. The divisor is positive
        // for any amount from 0 up.
        const int delta = static_cast<int>(state % static_cast<std::uint32_t>(2 * amount + 1)) - amount;
        // One delta for all three colour channels changes brightness rather than hue, and alpha is
        // left alone. The clamp keeps 254 + 3 at 255 instead of wrapping to a dark value.
        for (int c = 0; c < 3; ++c) {
            image.rgba[i + c] = static_cast<std::uint8_t>(std::clamp(image.rgba[i + c] + delta, 0, 255));
        }
    }
}

// A translucent dark rounded card shape with a light dashed-free outline: an empty place on the felt.
void DrawSpotBase(cairo_t* cr, const CardOutline& o, double widthPx) {
    // Leaves the outline's white as the current source, so callers set their own paint before
    // drawing on top.
    cairo_new_path(cr);
    RoundedRectPath(cr, o.x, o.y, o.w, o.h, o.radius);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.16);
    cairo_fill_preserve(cr);
    // Scales with the card, 3.6 px at a width of 200, but stays at 1.5 px or more so that small
    // cards keep a visible outline.
    cairo_set_line_width(cr, std::max(1.5, widthPx * 0.018));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.38);
    cairo_stroke(cr);
}

void CircularArrow(cairo_t* cr, double cx, double cy, double r, double lineWidth) {
    // From -63 to 243 degrees, a sweep of 306 degrees; the remaining 54 degree gap is centred on
    // the top. Arc and head are painted with whatever source the caller has set.
    const double start = -kPi * 0.35, end = kPi * 1.35;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, start, end);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Arrow head at the start of the arc, pointing along it backwards (clockwise restart).
    const double ax = cx + r * std::cos(start), ay = cy + r * std::sin(start);
    const double tx = -std::sin(start), ty = std::cos(start);  // tangent in the arc's direction
    const double nx = std::cos(start), ny = std::sin(start);   // outward normal
    const double len = lineWidth * 2.2;
    cairo_new_path(cr);
    // The tip lies one len before the start of the arc, inside the gap. The two base corners sit
    // 0.3 len along the arc and 0.9 len to either side, so the head covers the line's round cap.
    cairo_move_to(cr, ax - tx * len, ay - ty * len);
    cairo_line_to(cr, ax + nx * len * 0.9 + tx * len * 0.3, ay + ny * len * 0.9 + ty * len * 0.3);
    cairo_line_to(cr, ax - nx * len * 0.9 + tx * len * 0.3, ay - ny * len * 0.9 + ty * len * 0.3);
    cairo_close_path(cr);
    cairo_fill(cr);
}

}  // namespace

// Layers the picture as a lit gradient, then the style's pattern, then grain over the finished
// pixels, so wood and damask are grained too.
Image TableBackground(TableStyle style, int widthPx, int heightPx) {
    if (widthPx < 1 || heightPx < 1)
        return {};
    const Felt felt = FeltFor(style);
    Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    const double w = widthPx, h = heightPx;
    // The gradient starts at 42% of the height and its outer circle is centred at 50%, which sets
    // the light slightly above the middle. The outer radius is 0.62 of the diagonal and the
    // corners are only 0.5 away, so they stop short of the full edge colour.
    cairo_pattern_t* light =
        cairo_pattern_create_radial(w * 0.5, h * 0.42, 0, w * 0.5, h * 0.5, std::hypot(w, h) * 0.62);
    AddColorStop(light, 0, felt.centre);
    AddColorStop(light, 0.55, Mix(felt.centre, felt.edge, 0.35));
    AddColorStop(light, 1, felt.edge);
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    if (style == TableStyle::WoodGrain) {
        // Planks: long wavy grain lines across the picture and a seam every fifth of its height.
        cairo_set_line_width(cr, std::max(1.0, h * 0.004));
        for (int i = 0; i < 60; ++i) {
            // Places each line in the middle of one of 60 equal bands, so none starts on the
            // picture's border.
            const double y0 = h * (i + 0.5) / 60.0;
            cairo_new_path(cr);
            // The shorter wave is about 299 px long, so a point every 4 px still looks like a
            // smooth curve.
            for (int x = 0; x <= widthPx; x += 4) {
                // The phases depend on i, so neighbouring lines don't run parallel. The two waves
                // together move a line by at most 1% of the height.
                const double y =
                    y0 + std::sin(x * 0.021 + i * 1.7) * h * 0.006 + std::sin(x * 0.007 + i) * h * 0.004;
                if (x == 0)
                    cairo_move_to(cr, x, y);
                else
                    cairo_line_to(cr, x, y);
            }
            cairo_set_source_rgba(cr, 0.18, 0.09, 0.03, (i % 3 == 0) ? 0.22 : 0.1);
            cairo_stroke(cr);
        }
        // Runs from 1 to 4, since seams at 0 and 5 would fall on the picture's edges.
        for (int seam = 1; seam < 5; ++seam) {
            cairo_new_path(cr);
            cairo_rectangle(cr, 0, h * seam / 5.0, w, std::max(1.0, h * 0.004));
            cairo_set_source_rgba(cr, 0.1, 0.05, 0.02, 0.35);
            cairo_fill(cr);
        }
    } else if (style == TableStyle::PurpleVelvet) {
        // A faint diamond damask woven into the velvet.
        const double step = w / 6.0;
        // Rows are half a step apart and odd ones move half a step sideways, giving a staggered
        // lattice. Both loops run past the picture so that cut-off diamonds fill the borders. The
        // row counter is a double only because it shares y's declaration, hence the cast before
        // the remainder.
        for (double y = 0, row = 0; y < h + step; y += step / 2, ++row) {
            const double shift = (static_cast<int>(row) % 2) * step / 2;
            for (double x = -step; x < w + step; x += step) {
                cairo_new_path(cr);
                cairo_move_to(cr, x + shift, y - step * 0.3);
                cairo_line_to(cr, x + shift + step * 0.2, y);
                cairo_line_to(cr, x + shift, y + step * 0.3);
                cairo_line_to(cr, x + shift - step * 0.2, y);
                cairo_close_path(cr);
                cairo_set_source_rgba(cr, 1, 1, 1, 0.035);
                cairo_fill(cr);
            }
        }
    }
    Image image = canvas.ToImage();
    AddGrain(image, 3);
    return image;
}

Image DarkOverlay(TableStyle style, int widthPx, int heightPx) {
    if (widthPx < 1 || heightPx < 1)
        return {};
    const Felt felt = FeltFor(style);
    Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    const double w = widthPx, h = heightPx;
    // Inside the inner radius, 0.3 of the shorter side, the first stop applies, so the middle of
    // the table stays undimmed.
    cairo_pattern_t* shade = cairo_pattern_create_radial(w * 0.5, h * 0.45, std::min(w, h) * 0.3, w * 0.5,
                                                         h * 0.5, std::hypot(w, h) * 0.6);
    const Argb dark = Mix(felt.edge, 0xFF000000, 0.6);
    // The three stops share one colour and differ only in the alpha byte: 0, then 0x40 (about 25%)
    // and 0xA0 (about 63%) at the rim.
    AddColorStop(shade, 0, dark & 0x00FFFFFF);
    AddColorStop(shade, 0.6, (dark & 0x00FFFFFF) | 0x40000000);
    AddColorStop(shade, 1, (dark & 0x00FFFFFF) | 0xA0000000);
    cairo_set_source(cr, shade);
    cairo_paint(cr);
    cairo_pattern_destroy(shade);
    return canvas.ToImage();
}

// Built from the real background, overlay, spot and card functions at a smaller size, so a change
// to any of them shows up in the preview as well.
Image WallPreview(TableStyle style, int widthPx, int heightPx) {
    if (widthPx < 16 || heightPx < 16)
        return {};
    const Image felt = TableBackground(style, widthPx, heightPx);
    const Image shade = DarkOverlay(style, widthPx, heightPx);
    Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    const double r = widthPx * 0.07;
    cairo_new_path(cr);
    RoundedRectPath(cr, 1, 1, widthPx - 2, heightPx - 2, r);
    // Save and restore cover the clip but not the path. The rounded outline therefore stays
    // current for the border stroke below, provided nothing painted in between replaces it.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    PaintImage(cr, felt, 0, 0);
    PaintImage(cr, shade, 0, 0);
    // Three card places and a card on the first, the way the table shows them.
    const int cardW = widthPx / 5, cardH = cardW * kCardHeight / kCardWidth;
    const Image spot = ColumnSpot(cardW, cardH);
    const Image card = CardFace(Suit::Hearts, 0, cardW, cardH);
    for (int i = 0; i < 3; ++i) {
        // The centres are at 0.2, 0.5 and 0.8 of the width. At 200 px the cards are 40 wide and
        // start at 20, 80 and 140, leaving equal gaps of 20.
        const double x = widthPx * (0.2 + 0.3 * i) - cardW / 2.0, y = (heightPx - cardH) / 2.0;
        PaintImage(cr, i == 0 ? card : spot, x, y);
    }
    // Drops the clip first; otherwise the outer half of the border line would be cut away.
    cairo_restore(cr);
    cairo_set_line_width(cr, std::max(1.0, widthPx * 0.012));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
    cairo_stroke(cr);
    return canvas.ToImage();
}

Image ColumnSpot(int widthPx, int heightPx) {
    if (widthPx < 8 || heightPx < 8)
        return {};
    Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    const CardOutline o = CardOutlineFor(widthPx, heightPx);
    DrawSpotBase(cr, o, widthPx);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.28);
    cairo_new_path(cr);
    CenteredText(cr, "K", o.x + o.w / 2, o.y + o.h / 2, heightPx * 0.22, true);
    return canvas.ToImage();
}

Image FoundationSpot(Suit suit, int widthPx, int heightPx) {
    // AppendSuitPath uses the suit as an array index without checking it, so values outside 0..3
    // have to be turned away here.
    const int s = static_cast<int>(suit);
    if (s < 0 || s > 3 || widthPx < 8 || heightPx < 8)
        return {};
    Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    const CardOutline o = CardOutlineFor(widthPx, heightPx);
    DrawSpotBase(cr, o, widthPx);
    cairo_new_path(cr);
    // The symbol is 0.3 of the picture's height and centred on the card outline, not on the
    // picture itself.
    AppendSuitPath(cr, suit, o.x + o.w / 2, o.y + o.h * 0.5, heightPx * 0.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.30);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    CenteredText(cr, "A", o.x + o.w * 0.17, o.y + o.h * 0.09, heightPx * 0.08, true);
    return canvas.ToImage();
}

Image StockPile(BackStyle style, int widthPx, int heightPx) {
    if (widthPx < 8 || heightPx < 8)
        return {};
    // Two card edges peek out below a slightly raised back.
    const int lift = std::max(1, heightPx / 56);
    // The back is shorter by two lifts, which leaves room for the edges below. At a height of 224
    // the lift is 4, the back is 216 high and the edges are moved down by 8 and 4.
    const Image back = CardBack(style, widthPx, heightPx - 2 * lift);
    Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    const CardOutline o = CardOutlineFor(widthPx, heightPx - 2 * lift);
    // Draws the lowest edge first, so the nearer one overlaps it and the back, painted last,
    // covers both except for their bottom strips.
    for (int i = 2; i >= 1; --i) {
        cairo_new_path(cr);
        RoundedRectPath(cr, o.x, o.y + i * lift, o.w, o.h, o.radius);
        SetColor(cr, i == 2 ? 0xFFD5D8DC : 0xFFEDEFF1);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1);
        SetColor(cr, 0xFF9EA3A9);
        cairo_stroke(cr);
    }
    PaintImage(cr, back, 0, 0);
    return canvas.ToImage();
}

Image StockFrame(int widthPx, int heightPx) {
    if (widthPx < 8 || heightPx < 8)
        return {};
    Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    const CardOutline o = CardOutlineFor(widthPx, heightPx);
    DrawSpotBase(cr, o, widthPx);
    return canvas.ToImage();
}

Image StockRestartFrame(int widthPx, int heightPx) {
    if (widthPx < 8 || heightPx < 8)
        return {};
    Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    const CardOutline o = CardOutlineFor(widthPx, heightPx);
    DrawSpotBase(cr, o, widthPx);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    // Sized from the card's width, so the arrow keeps its proportions whatever the card's height.
    CircularArrow(cr, o.x + o.w / 2, o.y + o.h / 2, o.w * 0.24, o.w * 0.075);
    return canvas.ToImage();
}

Image Coin(int sizePx) {
    if (sizePx < 4)
        return {};
    Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    const double c = sizePx / 2.0, r = sizePx * 0.47;
    // Dark rim, bright face, inner ring, embossed star, glint.
    cairo_new_path(cr);
    // The rim sits 0.04 r lower than the face, so it shows thicker at the bottom. Its lowest point
    // is at about 0.99 of the size, still inside the picture.
    cairo_arc(cr, c, c + r * 0.04, r, 0, 2 * kPi);
    SetColor(cr, 0xFFA66A00);
    cairo_fill(cr);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, c - r, 0, c + r);
    AddColorStop(face, 0, 0xFFFFE680);
    AddColorStop(face, 0.5, 0xFFFFC62A);
    AddColorStop(face, 1, 0xFFE09400);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r * 0.94, 0, 2 * kPi);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r * 0.74, 0, 2 * kPi);
    cairo_set_line_width(cr, std::max(1.0, r * 0.07));
    SetColor(cr, 0xFFC98A00);
    cairo_stroke(cr);
    // Builds a five-pointed star as the current path and leaves the filling to the caller. Ten
    // corners 36 degrees apart alternate between radius 0.5 r and 0.21 r, beginning with a point
    // at the top.
    auto star = [&](double dx, double dy, double scale) {
        cairo_new_path(cr);
        for (int i = 0; i < 10; ++i) {
            const double a = -kPi / 2 + i * kPi / 5;
            const double rr = (i % 2 == 0 ? r * 0.5 : r * 0.21) * scale;
            const double x = c + dx + rr * std::cos(a), y = c + dy + rr * std::sin(a);
            if (i == 0) {
                cairo_move_to(cr, x, y);
            } else {
                cairo_line_to(cr, x, y);
            }
        }
        cairo_close_path(cr);
    };
    // The dark copy, moved slightly right and down, goes first; the light star then covers all but
    // a thin edge, which reads as relief.
    star(r * 0.03, r * 0.05, 1.0);
    SetColor(cr, 0xFFB87800);
    cairo_fill(cr);
    star(0, 0, 1.0);
    SetColor(cr, 0xFFFFF3B0);
    cairo_fill(cr);
    cairo_new_path(cr);
    // Cairo has no ellipse call, so a unit circle is drawn under a scaled and rotated matrix.
    // Restoring before the fill is fine, because the points were already transformed when they
    // were added.
    cairo_save(cr);
    cairo_translate(cr, c - r * 0.45, c - r * 0.5);
    cairo_rotate(cr, -0.7);
    cairo_scale(cr, r * 0.22, r * 0.1);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.65);
    cairo_fill(cr);
    return canvas.ToImage();
}

Image Sparkle(int sizePx) {
    if (sizePx < 2)
        return {};
    Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    const double c = sizePx / 2.0;
    // The outer radius is half the size, so the glow reaches zero where it meets the edges, and
    // the corners beyond it stay transparent.
    cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, 0, c, c, c);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(glow, 0.35, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    return canvas.ToImage();
}

Image AwardSlot(bool jackpot, bool lit, int widthPx, int heightPx) {
    if (widthPx < 8 || heightPx < 8)
        return {};
    Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    // The margin for the glow is reserved even when the slot is unlit, so the body keeps its place
    // and size when lit changes.
    const double m = std::min(widthPx, heightPx) * 0.1;
    const double w = widthPx - 2 * m, h = heightPx - 2 * m, r = h * 0.22;
    if (lit) {
        // Glow: widening translucent rings.
        for (int i = 5; i >= 1; --i) {
            // The widest ring, i = 5, reaches the picture's edge. Pixels close to the slot lie
            // under all five shapes and the outermost under just one, so the glow builds up
            // inwards. Adding g to the radius keeps the corners concentric.
            const double g = m * i / 5.0;
            cairo_new_path(cr);
            RoundedRectPath(cr, m - g, m - g, w + 2 * g, h + 2 * g, r + g);
            SetColor(cr, jackpot ? 0xFFFFD54F : 0xFFFFF59D, 0.14);
            cairo_fill(cr);
        }
    }
    const Argb top = jackpot ? (lit ? 0xFFFFE082 : 0xFFD4A017) : (lit ? 0xFF64B5F6 : 0xFF2E5D8F);
    const Argb bottom = jackpot ? (lit ? 0xFFFFA000 : 0xFF8D6708) : (lit ? 0xFF1E88E5 : 0xFF1B3A5C);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, m, 0, m + h);
    AddColorStop(fill, 0, top);
    AddColorStop(fill, 1, bottom);
    cairo_new_path(cr);
    RoundedRectPath(cr, m, m, w, h, r);
    cairo_set_source(cr, fill);
    // Keeps the path so that the outline can follow the same rounded shape; half of the line falls
    // outside it, into the margin.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_set_line_width(cr, std::max(1.5, m * 0.35));
    SetColor(cr, lit ? 0xFFFFFFFF : (jackpot ? 0xFFFFE9A8 : 0xFF8FB3D9), lit ? 0.95 : 0.7);
    cairo_stroke(cr);
    // Soft highlight on the upper half.
    cairo_new_path(cr);
    // Spans 7% to 43% of the body's height and leaves 6% free on each side, so the highlight stays
    // clear of the outline and above the middle.
    RoundedRectPath(cr, m + w * 0.06, m + h * 0.07, w * 0.88, h * 0.36, r * 0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, lit ? 0.28 : 0.12);
    cairo_fill(cr);
    return canvas.ToImage();
}

}  // namespace art
