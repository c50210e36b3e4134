/*
 * Draws the back of a card in layers: shadow, white card, coloured panel, repeating pattern, inner
 * border and a medallion with the four suits. CardBack lays these out from the shared card outline
 * and picks the colours and pattern by style. The pattern functions work in panel coordinates
 * starting at (0, 0) and deliberately run past the edges, relying on the clip that CardBack sets
 * around the panel. Sizes are fractions of the card or panel, so the design scales with the
 * picture, with minimum line widths for small ones.
 */
#include <cmath>

#include "art/Canvas.h"
#include "art/CardPictures.h"
#include "art/SuitShapes.h"

namespace art {
namespace {

// deep and light are the two ends of the panel's gradient, and deep also fills the medallion. line
// colours the pattern, the inner border and the suits.
struct BackColors {
    Argb deep, light, line;
};

BackColors ColorsFor(BackStyle style) {
    switch (style) {
        case BackStyle::RedDiamonds:
            return {0xFF8E1B1B, 0xFFC62828, 0xFFFFD7D0};
        case BackStyle::GreenWaves:
            return {0xFF0F4D2A, 0xFF1E7A45, 0xFFD4F5DF};
        case BackStyle::PurpleStars:
            return {0xFF3B1466, 0xFF6A2FA0, 0xFFEAD9FF};
        case BackStyle::SepiaScrolls:
            return {0xFF5A3E1E, 0xFF8C6538, 0xFFF3E2C0};
        case BackStyle::TealTiles:
            return {0xFF0B4F4A, 0xFF17807A, 0xFFD5F5F1};
        // Styles not listed above get the blue colours, matching the default in CardBack that
        // draws the lattice.
        default:
            return {0xFF142C6E, 0xFF2350B0, 0xFFD6E2FF};
    }
}

// Draws two sets of 45 degree lines, then small diamonds on a grid.
void Lattice(cairo_t* cr, double w, double h, double step, Argb line) {
    cairo_new_path(cr);
    // Each line runs h sideways on its way down, so the start must lie h to the left for the lower
    // left corner to be covered: at h = 150 the first line goes from (-150, 0) to (0, 150).
    for (double d = -h; d < w + h; d += step) {
        cairo_move_to(cr, d, 0);
        cairo_line_to(cr, d + h, h);
        cairo_move_to(cr, d, h);
        cairo_line_to(cr, d + h, 0);
    }
    cairo_set_line_width(cr, std::max(1.0, step * 0.09));
    SetColor(cr, line, 0.22);
    // All the lines are stroked as one path, so the translucent colour does not double up where
    // they cross.
    cairo_stroke(cr);
    // Small diamonds where the lines cross.
    for (double yy = 0; yy < h + step; yy += step) {
        for (double xx = 0; xx < w + step; xx += step) {
            // The second pass puts another diamond half a step to the right and down, in the
            // middle of the grid cell.
            for (int k = 0; k < 2; ++k) {
                const double cx = xx + k * step / 2, cy = yy + k * step / 2;
                cairo_new_path(cr);
                const double r = step * 0.13;
                cairo_move_to(cr, cx, cy - r);
                cairo_line_to(cr, cx + r, cy);
                cairo_line_to(cr, cx, cy + r);
                cairo_line_to(cr, cx - r, cy);
                cairo_close_path(cr);
                SetColor(cr, line, 0.35);
                cairo_fill(cr);
            }
        }
    }
}

// Rows lie half a step apart and odd rows move half a step sideways, which gives the chequered
// look. The diamonds are 0.84 of a step tall, so neighbouring rows interlock.
void DiamondChecks(cairo_t* cr, double w, double h, double step, Argb line) {
    for (double yy = 0, row = 0; yy < h + step; yy += step / 2, ++row) {
        const double shift = (static_cast<int>(row) % 2) * step / 2;
        // Starting one step early keeps the left edge filled in shifted rows too.
        for (double xx = -step; xx < w + step; xx += step) {
            const double cx = xx + shift, cy = yy;
            cairo_new_path(cr);
            cairo_move_to(cr, cx, cy - step * 0.42);
            cairo_line_to(cr, cx + step * 0.3, cy);
            cairo_line_to(cr, cx, cy + step * 0.42);
            cairo_line_to(cr, cx - step * 0.3, cy);
            cairo_close_path(cr);
            SetColor(cr, line, 0.16);
            cairo_fill_preserve(cr);
            SetColor(cr, line, 0.3);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
    }
}

void Waves(cairo_t* cr, double w, double h, double step, Argb line) {
    // Overlapping scales: rows of half circles.
    cairo_set_line_width(cr, std::max(1.0, step * 0.08));
    // Starts above the panel because the arcs hang down from their centres: y grows downwards, so
    // 0 to pi is the lower half of the circle.
    for (double yy = -step, row = 0; yy < h + step; yy += step * 0.5, ++row) {
        const double shift = (static_cast<int>(row) % 2) * step / 2;
        for (double xx = -step; xx < w + step; xx += step) {
            cairo_new_path(cr);
            cairo_arc(cr, xx + shift, yy, step / 2, 0, kPi);
            // Each arc is stroked on its own, so the colour gets stronger where scales cross.
            SetColor(cr, line, 0.28);
            cairo_stroke(cr);
            cairo_new_path(cr);
            cairo_arc(cr, xx + shift, yy, step / 4, 0, kPi);
            SetColor(cr, line, 0.16);
            cairo_stroke(cr);
        }
    }
}

// Leaves a closed path for the caller to fill. Corners alternate between r and 0.45 r, beginning
// at the top; with 5 points there are 10 corners, 36 degrees apart.
void Star(cairo_t* cr, double cx, double cy, double r, int points) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double a = -kPi / 2 + i * kPi / points;
        const double rr = (i % 2 == 0) ? r : r * 0.45;
        if (i == 0) {
            cairo_move_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        } else {
            cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void Stars(cairo_t* cr, double w, double h, double step, Argb line) {
    // Rows are 0.6 of a step apart, and every second row is shifted by half a step to stagger the
    // stars.
    for (double yy = 0, row = 0; yy < h + step; yy += step * 0.6, ++row) {
        const double shift = (static_cast<int>(row) % 2) * step / 2;
        for (double xx = -step; xx < w + step; xx += step) {
            Star(cr, xx + shift, yy, step * 0.22, 5);
            SetColor(cr, line, 0.3);
            cairo_fill(cr);
        }
    }
}

}  // namespace

// Gives an empty image below 8 pixels either way. The layers are opaque or translucent paint over
// one another, so their order decides what stays visible.
Image CardBack(BackStyle style, int widthPx, int heightPx) {
    if (widthPx < 8 || heightPx < 8)
        return {};
    const BackColors c = ColorsFor(style);
    Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    const CardOutline o = CardOutlineFor(widthPx, heightPx);
    DrawSoftShadow(cr, o);

    // White card with a thin outline, like the faces.
    cairo_new_path(cr);
    RoundedRectPath(cr, o.x, o.y, o.w, o.h, o.radius);
    SetColor(cr, 0xFFFFFFFF);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.0, o.w * 0.008));
    SetColor(cr, 0xFFB0B4BA);
    cairo_stroke(cr);

    // Coloured panel with a radial sheen.
    const double inset = widthPx * 0.055;
    // At 200 by 280 the inset is 11, so the panel starts at (16, 14) and measures 168 by 248.
    const double px = o.x + inset, py = o.y + inset, pw = o.w - 2 * inset, ph = o.h - 2 * inset;
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRectPath(cr, px, py, pw, ph, o.radius * 0.6);
    cairo_pattern_t* sheen =
        cairo_pattern_create_radial(px + pw / 2, py + ph * 0.4, pw * 0.1, px + pw / 2, py + ph / 2, ph * 0.7);
    AddColorStop(sheen, 0, c.light | 0xFF000000);
    AddColorStop(sheen, 1, c.deep | 0xFF000000);
    cairo_set_source(cr, sheen);
    // The same path is needed again as the clip below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sheen);
    cairo_clip(cr);

    // Moves the origin to the panel's corner, as the pattern functions expect. The clip is already
    // fixed in place and does not move along.
    cairo_translate(cr, px, py);
    const double step = pw * 0.16;
    switch (style) {
        case BackStyle::RedDiamonds:
            DiamondChecks(cr, pw, ph, step, c.line);
            break;
        case BackStyle::GreenWaves:
            Waves(cr, pw, ph, step, c.line);
            break;
        case BackStyle::PurpleStars:
            Stars(cr, pw, ph, step, c.line);
            break;
        // Two patterns are laid over each other here: fine scales at 0.8 of the step, then
        // sparser, larger stars at 1.6.
        case BackStyle::SepiaScrolls:
            Waves(cr, pw, ph, step * 0.8, c.line);
            Stars(cr, pw, ph, step * 1.6, c.line);
            break;
        case BackStyle::TealTiles:
            DiamondChecks(cr, pw, ph, step * 0.7, c.line);
            break;
        default:
            Lattice(cr, pw, ph, step, c.line);
            break;
    }
    // Drops both the clip and the shifted origin; what follows uses picture coordinates again.
    cairo_restore(cr);

    // Inner border line.
    const double line = widthPx * 0.03;
    cairo_new_path(cr);
    RoundedRectPath(cr, px + line, py + line, pw - 2 * line, ph - 2 * line, o.radius * 0.4);
    cairo_set_line_width(cr, std::max(1.0, widthPx * 0.01));
    SetColor(cr, c.line, 0.75);
    cairo_stroke(cr);

    // Centre medallion: an oval holding the four suits.
    const double cx = widthPx / 2.0, cy = o.y + o.h / 2;
    // Both radii come from the panel's width, so the oval keeps its 5 to 6 proportion whatever the
    // card's height.
    const double rx = pw * 0.3, ry = pw * 0.36;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    // The scale is undone before stroking. The path keeps its oval shape, while the pen stays
    // round and the gold ring gets an even width.
    cairo_restore(cr);
    SetColor(cr, c.deep);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, std::max(1.5, widthPx * 0.018));
    SetColor(cr, 0xFFE0B43C);
    cairo_stroke(cr);
    const double s = rx * 0.5;
    const double d = rx * 0.5;
    const Suit suits[4] = {Suit::Spades, Suit::Hearts, Suit::Clubs, Suit::Diamonds};
    // Top, right, bottom and left, in units of d. The upper and lower suits sit 10 percent further
    // out, as the oval is taller than wide.
    const double offsets[4][2] = {{0, -1.1}, {1, 0}, {0, 1.1}, {-1, 0}};
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        AppendSuitPath(cr, suits[i], cx + offsets[i][0] * d, cy + offsets[i][1] * d, s);
        SetColor(cr, c.line, 0.9);
        cairo_fill(cr);
    }
    return canvas.ToImage();
}

}  // namespace art
