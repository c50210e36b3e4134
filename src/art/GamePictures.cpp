/*
 * Draws the artwork for a list of games and a few small interface pictures, each on its own Canvas
 * that ToImage converts at the end. GameArtwork stacks a gradient, a motif and the title, with the
 * style number choosing both palette and motif. Shapes are placed by fractions of the picture's
 * size, so they scale with it. The helpers change the colour and line width of the shared context,
 * so a caller sets its own again after using them.
 */
#include "art/GamePictures.h"

#include <algorithm>
#include <cmath>

#include "art/Canvas.h"
#include "art/SuitShapes.h"

namespace art {
namespace {

// top and bottom are the ends of the background gradient, motif is the main colour of the
// decoration and ink that of the title.
struct Palette {
    Argb top, bottom, motif, ink;
};

// The position is the style number and must match the cases in Motif. A new row needs a new case
// there and a new divisor, because GameArtwork wraps by the length of this table while Motif wraps
// by a fixed 6.
constexpr Palette kPalettes[] = {
    {0xFF1F6F4A, 0xFF0E3B27, 0xFFF2E6C9, 0xFFFFFFFF},  // green felt, cream suits
    {0xFFB8452E, 0xFF6E1F14, 0xFFF7D27A, 0xFFFFFFFF},  // red lacquer, gold tiles
    {0xFF27306B, 0xFF0B0F2E, 0xFFFFE27A, 0xFFFFFFFF},  // night, stars
    {0xFF2A8FBF, 0xFF104E6E, 0xFFE9F7FF, 0xFFFFFFFF},  // sea, waves
    {0xFF7E3FA0, 0xFF3A1650, 0xFF9BE37B, 0xFFFFFFFF},  // violet, blocks
    {0xFFE09A2D, 0xFF8A4B0E, 0xFF3B2410, 0xFFFFFFFF},  // orchard, letters
};

void Background(cairo_t* cr, const Palette& p, double w, double h) {
    // The end point is shifted right by 0.3 w, which tilts the colour bands slightly.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w * 0.3, h);
    auto stop = [g](double at, Argb c) {
        // Splits the packed colour into channels from 0 to 1: 0xFF1F6F4A has red 0x1F, 31 / 255 or
        // about 0.12. The alpha byte is ignored, so the background is opaque.
        cairo_pattern_add_color_stop_rgb(g, at, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                                         (c & 0xff) / 255.0);
    };
    stop(0, p.top);
    stop(1, p.bottom);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // Gives up only this function's reference; the context holds its own for as long as the
    // pattern is its source.
    cairo_pattern_destroy(g);
}

// Ten corners 36 degrees apart alternate between the full radius and 0.45 of it, starting at the
// top. The fill uses whatever colour is current.
void Star(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = -kPi / 2 + i * kPi / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        cairo_line_to(cr, cx + std::cos(a) * rr, cy + std::sin(a) * rr);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Motif(cairo_t* cr, int style, const Palette& p, double w, double h) {
    const double s = std::min(w, h);
    SetColor(cr, p.motif);
    switch (style % 6) {
        case 0:  // the four suits in a diamond
            for (int i = 0; i < 4; ++i) {
                // Quarter turns with y pointing down put spades on the right, hearts below,
                // diamonds on the left and clubs above.
                const double a = i * kPi / 2;
                SetColor(cr, IsRed(static_cast<Suit>(i)) ? 0xFFD8453B : p.motif);
                cairo_new_path(cr);
                AppendSuitPath(cr, static_cast<Suit>(i), w / 2 + std::cos(a) * s * 0.2,
                               h * 0.42 + std::sin(a) * s * 0.2, s * 0.2);
                cairo_fill(cr);
            }
            break;
        case 1:  // stacked tiles
            for (int i = 0; i < 3; ++i) {
                cairo_new_path(cr);
                RoundedRectPath(cr, w * 0.28 + i * s * 0.06, h * 0.18 + i * s * 0.07, s * 0.36, s * 0.46,
                                s * 0.05);
                // The mix goes 0.24, 0.12, 0, so the front tile, drawn last, shows the plain motif
                // colour.
                SetColor(cr, Mix(p.motif, 0xFF000000, 0.12 * (2 - i)));
                cairo_fill_preserve(cr);
                SetColor(cr, 0xFF6E1F14);
                cairo_set_line_width(cr, s * 0.012);
                cairo_stroke(cr);
            }
            break;
        case 2:  // a sky of stars
            // The remainders scatter the stars but give the same sky each time. For i = 3 they are
            // 0.11 and 0.83, which puts the star at about 0.23 w and 0.58 h. The large star comes
            // afterwards and covers any it overlaps.
            for (int i = 0; i < 7; ++i)
                Star(cr, w * (0.15 + 0.7 * std::fmod(i * 0.37, 1.0)),
                     h * (0.12 + 0.55 * std::fmod(i * 0.61, 1.0)), s * (0.05 + 0.03 * (i % 3)));
            Star(cr, w / 2, h * 0.42, s * 0.2);
            break;
        case 3:  // waves
            cairo_set_line_width(cr, s * 0.04);
            for (int row = 0; row < 4; ++row) {
                cairo_new_path(cr);
                const double y = h * (0.2 + row * 0.14);
                // 41 points make each wave, and 40 * 0.6 = 24 radians is a little under four
                // periods. Adding the row shifts each wave by one radian against the one above.
                for (int x = 0; x <= 40; ++x)
                    cairo_line_to(cr, w * x / 40.0, y + std::sin(x * 0.6 + row) * s * 0.035);
                cairo_stroke(cr);
            }
            break;
        case 4:  // falling blocks
            for (int i = 0; i < 9; ++i) {
                const double bs = s * 0.14;
                cairo_new_path(cr);
                // Column is i % 3 and row i / 3. The shade repeats every four blocks, so equal
                // shades run diagonally through the grid.
                RoundedRectPath(cr, w * 0.22 + (i % 3) * bs * 1.1, h * 0.16 + (i / 3) * bs * 1.1, bs, bs,
                                bs * 0.2);
                SetColor(cr, Mix(p.motif, 0xFFFFFFFF, (i % 4) * 0.15));
                cairo_fill(cr);
            }
            break;
        default:  // letter tiles
            for (int i = 0; i < 3; ++i) {
                const double bs = s * 0.22;
                // i - 1 gives -1, 0 and 1, which centres the middle tile and spaces the others
                // evenly around it.
                const double x = w / 2 + (i - 1) * bs * 1.15 - bs / 2;
                cairo_new_path(cr);
                RoundedRectPath(cr, x, h * 0.3, bs, bs, bs * 0.15);
                SetColor(cr, 0xFFFFF3D6);
                cairo_fill(cr);
                SetColor(cr, p.motif);
                const char letters[][2] = {"W", "O", "R"};
                CenteredText(cr, letters[i], x + bs / 2, h * 0.3 + bs / 2, bs * 0.5, true);
            }
            break;
    }
}

}  // namespace

Image GameArtwork(int style, int widthPx, int heightPx, const std::string& title) {
    // Pictures under 8 pixels on either side come back empty, before a canvas is made.
    if (widthPx < 8 || heightPx < 8)
        return {};
    Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    // Wraps large numbers: style 8 gives entry 2, the night palette, and Motif likewise picks the
    // stars.
    const Palette& p = kPalettes[static_cast<std::size_t>(std::abs(style)) % std::size(kPalettes)];
    const double w = widthPx, h = heightPx;
    Background(cr, p, w, h);
    Motif(cr, style, p, w, h);
    // The title in letters that fit the width (the page writes the name under the picture as well).
    const double cap = std::min(h * 0.08, w * 1.1 / std::max<double>(6, static_cast<double>(title.size())));
    // Needed here because Motif leaves its own colour set.
    SetColor(cr, p.ink);
    // The letter size is limited by height and by title length. At 300 by 300 a 20-byte title gets
    // min(24, 330 / 20) = 16.5. Titles under 6 bytes count as 6, and letters of several bytes
    // count more than once.
    CenteredText(cr, title.c_str(), w / 2, h * 0.85, cap, true);
    return canvas.ToImage();
}

Image MoreGamesIcon(int sizePx, Argb color) {
    Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    // Margin, tile, gap, tile and margin fill the side exactly: at 100 pixels that is 10 + 35 + 10
    // + 35 + 10.
    const double s = sizePx, gap = s * 0.1, tile = (s * 0.8 - gap) / 2;
    SetColor(cr, color);
    for (int i = 0; i < 4; ++i) {
        cairo_new_path(cr);
        RoundedRectPath(cr, s * 0.1 + (i % 2) * (tile + gap), s * 0.1 + (i / 2) * (tile + gap), tile, tile,
                        tile * 0.25);
        cairo_fill(cr);
    }
    return canvas.ToImage();
}

Image MissingGamePicture(int sizePx) {
    Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    const double s = sizePx;
    SetColor(cr, 0xFFD9DDE3);
    cairo_paint(cr);
    SetColor(cr, 0xFF9AA3AE);
    // Holds for both strokes, the frame and the zigzag inside it.
    cairo_set_line_width(cr, s * 0.035);
    cairo_new_path(cr);
    RoundedRectPath(cr, s * 0.25, s * 0.3, s * 0.5, s * 0.4, s * 0.04);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, s * 0.3, s * 0.62);
    cairo_line_to(cr, s * 0.44, s * 0.46);
    cairo_line_to(cr, s * 0.54, s * 0.56);
    cairo_line_to(cr, s * 0.62, s * 0.48);
    cairo_line_to(cr, s * 0.7, s * 0.62);
    cairo_stroke(cr);
    return canvas.ToImage();
}

Image LoadingRing(int sizePx, Argb color) {
    Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    const double s = sizePx;
    // The ring reaches 0.38 + 0.05 = 0.43 of the size from the centre, so it is not cut off at the
    // edge.
    cairo_set_line_width(cr, s * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, color, 0.25);
    cairo_new_path(cr);
    cairo_arc(cr, s / 2, s / 2, s * 0.38, 0, 2 * kPi);
    cairo_stroke(cr);
    SetColor(cr, color);
    cairo_new_path(cr);
    // Three quarters of a turn, clockwise from the top to the left side, over the full ring; only
    // the upper left quarter still shows the ring beneath, apart from the round line ends.
    cairo_arc(cr, s / 2, s / 2, s * 0.38, -kPi / 2, kPi);
    cairo_stroke(cr);
    return canvas.ToImage();
}

}  // namespace art
