/*
 * Draws the start screen's title picture and two flat menu icons with cairo. Logo paints back to
 * front on one canvas: the fan of aces, then the gold title over it, then the ribbon with its
 * word. The helpers take their positions and sizes from the caller and derive their details from
 * them, so the picture scales as a whole. The two icons are drawn in a 100-unit box scaled to the
 * size asked for.
 */
#include "art/MenuPictures.h"

#include <cairo.h>

#include <array>

#include "art/Canvas.h"
#include "art/SuitShapes.h"

namespace MenuPictures {
namespace {

constexpr art::Argb kCardFace = 0xFFFDFBF4;
constexpr art::Argb kCardEdge = 0xFFB9B2A2;
constexpr art::Argb kGoldLight = 0xFFFFF1B8;
constexpr art::Argb kGoldMid = 0xFFF4C542;
constexpr art::Argb kGoldDark = 0xFFC98A12;
constexpr art::Argb kOutline = 0xFF4A2E06;
constexpr art::Argb kRibbon = 0xFFB3261E;
constexpr art::Argb kRibbonDark = 0xFF7A150F;

// One ace, centred on the origin of the current transform, `h` pixels tall.
void Ace(cairo_t* cr, art::Suit suit, double h) {
    // Every measure of the card is a fraction of h, so the fan can be resized through cardH alone.
    const double w = h * 0.7, r = h * 0.08;
    // Shadow, then the face with its edge.
    art::SetColor(cr, 0x55000000);
    art::RoundedRectPath(cr, -w / 2 + h * 0.025, -h / 2 + h * 0.035, w, h, r);
    cairo_fill(cr);
    art::DrawBlankCard(cr, {-w / 2, -h / 2, w, h, r}, {kCardFace, kCardEdge, h * 0.012});

    const bool red = suit == art::Suit::Hearts || suit == art::Suit::Diamonds;
    const art::Argb ink = red ? 0xFFC62828 : 0xFF1C1C1C;
    art::FillSuit(cr, suit, 0, h * 0.04, h * 0.42);
    art::SetColor(cr, ink);
    art::CenteredText(cr, "A", -w / 2 + w * 0.17, -h / 2 + h * 0.12, h * 0.11, true);
    art::FillSuit(cr, suit, -w / 2 + w * 0.17, -h / 2 + h * 0.25, h * 0.09);
}

void Cards(cairo_t* cr, double cx, double pivotY, double cardH) {
    constexpr std::array<art::Suit, 4> kSuits{art::Suit::Spades, art::Suit::Hearts, art::Suit::Clubs,
                                              art::Suit::Diamonds};
    constexpr std::array<double, 4> kAngles{-27, -9, 9, 27};
    for (std::size_t i = 0; i < kSuits.size(); ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, pivotY);
        cairo_rotate(cr, kAngles[i] * art::kPi / 180);
        // The order of the three transforms makes the fan: move to the pivot, turn, then push the
        // card out along its turned axis. Pushing before turning would spin each card in place.
        // The bottom edge stays 0.45 card heights from the pivot, and later cards overlap earlier
        // ones.
        cairo_translate(cr, 0, -cardH * 0.95);
        Ace(cr, kSuits[i], cardH);
        cairo_restore(cr);
    }
}

// The path of a text centred on (cx, baseline y); returns its width.
double TextPath(cairo_t* cr, const char* text, double cx, double baseline, double size, const char* face,
                bool bold) {
    cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Centres the visible ink, not the pen's advance. With a bearing of 2, a width of 100 and cx
    // 480, the pen starts at 428 and the ink covers 430 to 530. The text is added to the current
    // path, so callers must have used up or cleared the old one.
    cairo_move_to(cr, cx - (e.x_bearing + e.width / 2), baseline);
    cairo_text_path(cr, text);
    return e.width;
}

void Title(cairo_t* cr, double cx, double baseline, double size) {
    const char* kTitle = "Solitaire";
    // A soft shadow, then a thick dark outline under the gold fill.
    cairo_save(cr);
    cairo_translate(cr, size * 0.03, size * 0.06);
    TextPath(cr, kTitle, cx, baseline, size, "DejaVu Serif", true);
    art::SetColor(cr, 0x66000000);
    cairo_set_line_width(cr, size * 0.16);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);

    TextPath(cr, kTitle, cx, baseline, size, "DejaVu Serif", true);
    art::SetColor(cr, kOutline);
    // The stroke straddles the letter edges and the gold fill then covers its inner half, so about
    // 0.06 of the size stays visible outside. Filling first would let the outline eat into the
    // letters.
    cairo_set_line_width(cr, size * 0.12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, baseline - size * 0.78, 0, baseline + size * 0.05);
    art::AddColorStop(gold, 0, kGoldLight);
    art::AddColorStop(gold, 0.45, kGoldMid);
    art::AddColorStop(gold, 1, kGoldDark);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);

    // A thin light line along the upper half of the letters.
    cairo_save(cr);
    TextPath(cr, kTitle, cx, baseline, size, "DejaVu Serif", true);
    // Limits the light band to the inside of the letters. Only the restore below lifts the clip;
    // without it the ribbon would be cut to the letter shapes too.
    cairo_clip(cr);
    cairo_rectangle(cr, 0, baseline - size * 0.8, cx * 2, size * 0.32);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Ribbon(cairo_t* cr, double cx, double cy, double w, double h) {
    const double tail = h * 0.55, notch = h * 0.3;
    // The two tails behind the band.
    for (int side : {-1, 1}) {
        // Each tail starts 0.4 of its length inside the band, which is painted later and hides the
        // joint; side mirrors the shape.
        const double x0 = cx + side * (w / 2 - tail * 0.4);
        const double x1 = cx + side * (w / 2 + tail);
        cairo_new_path(cr);
        cairo_move_to(cr, x0, cy - h / 2 + h * 0.22);
        cairo_line_to(cr, x1, cy - h / 2 + h * 0.22);
        // The notch point lies at cy + 0.22 h, halfway between the tail's edges at cy - 0.28 h and
        // cy + 0.72 h.
        cairo_line_to(cr, x1 - side * notch, cy + h * 0.22 / 2 + h * 0.11);
        cairo_line_to(cr, x1, cy + h / 2 + h * 0.22);
        cairo_line_to(cr, x0, cy + h / 2 + h * 0.22);
        cairo_close_path(cr);
        art::SetColor(cr, kRibbonDark);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    art::RoundedRectPath(cr, cx - w / 2, cy - h / 2, w, h, h * 0.12);
    cairo_pattern_t* band = cairo_pattern_create_linear(0, cy - h / 2, 0, cy + h / 2);
    art::AddColorStop(band, 0, 0xFFE0483D);
    art::AddColorStop(band, 1, kRibbon);
    cairo_set_source(cr, band);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(band);
    art::SetColor(cr, 0xFFF6D77A);
    cairo_set_line_width(cr, h * 0.06);
    cairo_stroke(cr);

    // Spaced capitals.
    const char* kWord = "K L O N D I K E";
    TextPath(cr, kWord, cx, cy + h * 0.2, h * 0.52, "DejaVu Sans", true);
    art::SetColor(cr, 0xFFFFFFFF);
    cairo_fill(cr);
}

}  // namespace

art::Image Logo(int widthPx, int heightPx) {
    art::Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    const double w = canvas.width(), h = canvas.height();
    const double cx = w / 2;
    // At 960 x 560 the cards are 235.2 tall and turn about y 347.2, the title's baseline is at 420
    // and the band spans 456.4 to 529.2. Only the ribbon's width follows the picture's width, so a
    // much narrower picture would cut off the cards and title.
    Cards(cr, cx, h * 0.62, h * 0.42);
    Title(cr, cx, h * 0.75, h * 0.3);
    Ribbon(cr, cx, h * 0.88, w * 0.5, h * 0.13);
    return canvas.ToImage();
}

art::Image StatsIcon(int sizePx, art::Argb color) {
    art::Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, sizePx / 100.0, sizePx / 100.0);
    art::SetColor(cr, color);
    constexpr std::array<double, 3> kHeights{30, 52, 74};
    for (std::size_t i = 0; i < kHeights.size(); ++i) {
        const double x = 16 + static_cast<double>(i) * 25;
        // Bars grow upwards from a shared foot at 84, so the tops lie at 54, 32 and 10. The base
        // line starts at 86, leaving a gap of 2 units.
        art::RoundedRectPath(cr, x, 84 - kHeights[i], 18, kHeights[i], 4);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 10, 86, 80, 7);
    cairo_fill(cr);
    return canvas.ToImage();
}

art::Image GuestIcon(int sizePx, art::Argb color) {
    art::Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, sizePx / 100.0, sizePx / 100.0);
    art::SetColor(cr, color);
    cairo_arc(cr, 50, 32, 18, 0, 2 * art::kPi);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 14, 90);
    // The shoulders peak at y 54 while the head ends at 50, so a 4-unit gap keeps the two shapes
    // apart.
    cairo_curve_to(cr, 14, 62, 30, 54, 50, 54);
    cairo_curve_to(cr, 70, 54, 86, 62, 86, 90);
    cairo_close_path(cr);
    cairo_fill(cr);
    return canvas.ToImage();
}

}  // namespace MenuPictures
