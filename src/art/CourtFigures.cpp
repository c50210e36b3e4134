/*
 * Paints the double-ended figure of a court card with cairo. DrawCourtPanel fills and clips a
 * rounded panel, has Bust draw the same half figure twice, the second time turned by 180 degrees,
 * and then lays the divider and the frame on top. Bust works from back to front, so the order of
 * its steps decides what covers what, and it ends with the headwear and the suit sign. Sizes are
 * fractions of the box handed in, with a few minimum line widths for small cards. The helpers
 * share the context's path, colour and line settings, so a shape starts with a new path and sets
 * the colour it needs.
 */
#include "art/CourtFigures.h"

#include <cmath>

#include "art/Canvas.h"
#include "art/SuitShapes.h"

namespace art {
namespace {

constexpr Argb kGold = 0xFFE0B43C;
constexpr Argb kGoldDark = 0xFFB08620;
constexpr Argb kSkin = 0xFFF6D2B4;
constexpr Argb kNavy = 0xFF22407A;

// PaletteFor fills these by position, so the order of the fields matters. The accent colours the
// sash and also the jack's cap; the king's beard and moustache take the hair colour.
struct Palette {
    Argb robe, trim, accent, hair;
};

// King and queen wear the suit's ink as robe and the contrasting colour as accent; the jack has
// the two swapped. The jack of hearts thus gets a navy robe with a red sash and cap, the king of
// hearts a red robe with a navy sash. A rank other than 11 or 12 gets the jack's colours.
Palette PaletteFor(Suit suit, int rank) {
    const bool red = IsRed(suit);
    const Argb ink = red ? kRedInk : 0xFF263238;
    const Argb other = red ? kNavy : kRedInk;
    switch (rank) {
        case 12:
            return {ink, kGold, other, 0xFFDADFE3};  // king: white beard
        case 11:
            return {ink, kGold, other, 0xFF8D5A2B};  // queen: auburn hair
        default:
            return {other, kGold, ink, 0xFF5D4037};  // jack: brown hair
    }
}

// Drops whatever path is pending and leaves an empty one behind, so call it only between finished
// shapes.
void Circle(cairo_t* cr, double cx, double cy, double r, Argb color) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    SetColor(cr, color);
    cairo_fill(cr);
}

// baseY is the lower edge and the crown grows upwards from it. The outer tips lean out by 4% of w
// on each side and the inner ones rise to 1.05 h, so the drawing is slightly larger than w by h.
void Crown(cairo_t* cr, double cx, double baseY, double w, double h) {
    // Band with five points, a ball on each tip and a red stone in the middle.
    cairo_new_path(cr);
    const double l = cx - w / 2, r = cx + w / 2;
    cairo_move_to(cr, l, baseY);
    cairo_line_to(cr, l - w * 0.04, baseY - h);
    cairo_line_to(cr, l + w * 0.22, baseY - h * 0.45);
    cairo_line_to(cr, cx - w * 0.14, baseY - h * 1.05);
    cairo_line_to(cr, cx, baseY - h * 0.5);
    cairo_line_to(cr, cx + w * 0.14, baseY - h * 1.05);
    cairo_line_to(cr, r - w * 0.22, baseY - h * 0.45);
    cairo_line_to(cr, r + w * 0.04, baseY - h);
    cairo_line_to(cr, r, baseY);
    cairo_close_path(cr);
    SetColor(cr, kGold);
    // Keeps the path so that the stroke below can outline the same shape; a plain fill would have
    // cleared it.
    cairo_fill_preserve(cr);
    SetColor(cr, kGoldDark);
    cairo_set_line_width(cr, w * 0.035);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The balls repeat the tip coordinates of the path above, so a moved tip needs its ball moved
    // too.
    const double ball = w * 0.055;
    Circle(cr, l - w * 0.04, baseY - h, ball, kGold);
    Circle(cr, cx - w * 0.14, baseY - h * 1.05, ball, kGold);
    Circle(cr, cx + w * 0.14, baseY - h * 1.05, ball, kGold);
    Circle(cr, r + w * 0.04, baseY - h, ball, kGold);
    cairo_new_path(cr);
    // Drawn after the outline to cover its lower edge. The stone's centre at 0.14 h is the middle
    // of this 0.28 h band, and its radius of 0.12 h stays within it.
    RoundedRectPath(cr, l, baseY - h * 0.28, w, h * 0.28, h * 0.05);
    SetColor(cr, kGoldDark);
    cairo_fill(cr);
    Circle(cr, cx, baseY - h * 0.14, h * 0.12, kRedInk);
}

// The arch heights are control points, which the curve does not reach: the middle arch runs from
// 0.5 h with controls at 1.2 h and peaks at (0.5 + 3 * 1.2 + 3 * 1.2 + 0.5) / 8, about 1.03 h.
void Tiara(cairo_t* cr, double cx, double baseY, double w, double h) {
    // Three rounded arches with pearls.
    cairo_new_path(cr);
    const double l = cx - w / 2;
    cairo_move_to(cr, l, baseY);
    cairo_curve_to(cr, l, baseY - h * 0.7, l + w * 0.25, baseY - h * 0.8, l + w * 0.28, baseY - h * 0.5);
    cairo_curve_to(cr, l + w * 0.32, baseY - h * 1.2, l + w * 0.68, baseY - h * 1.2, l + w * 0.72,
                   baseY - h * 0.5);
    cairo_curve_to(cr, l + w * 0.75, baseY - h * 0.8, l + w, baseY - h * 0.7, l + w, baseY);
    cairo_close_path(cr);
    SetColor(cr, kGold);
    cairo_fill_preserve(cr);
    SetColor(cr, kGoldDark);
    cairo_set_line_width(cr, w * 0.035);
    cairo_stroke(cr);
    Circle(cr, cx, baseY - h * 0.55, h * 0.17, 0xFF29B6F6);
    Circle(cr, l + w * 0.14, baseY - h * 0.3, h * 0.09, 0xFFFFFFFF);
    Circle(cr, l + w * 0.86, baseY - h * 0.3, h * 0.09, 0xFFFFFFFF);
}

void Cap(cairo_t* cr, double cx, double baseY, double w, double h, Argb color) {
    // A soft beret tipped to one side with a feather.
    cairo_new_path(cr);
    // A unit circle under a stretched and tilted matrix becomes the ellipse of the beret. Cairo
    // transforms points as they are added and does not save the path with the state, so the
    // ellipse survives the restore and is filled afterwards.
    cairo_save(cr);
    cairo_translate(cr, cx + w * 0.05, baseY - h * 0.35);
    cairo_rotate(cr, -0.15);
    cairo_scale(cr, w * 0.62, h * 0.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    SetColor(cr, color);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + w * 0.25, baseY - h * 0.55);
    cairo_curve_to(cr, cx + w * 0.55, baseY - h * 1.4, cx + w * 0.85, baseY - h * 1.1, cx + w * 0.85,
                   baseY - h * 1.5);
    cairo_set_line_width(cr, w * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, kGold);
    cairo_stroke(cr);
    cairo_new_path(cr);
    // Comes last to cover the lower edge of the beret. The band reaches 0.12 h below baseY, so
    // baseY lies inside it and not at its bottom.
    RoundedRectPath(cr, cx - w * 0.48, baseY - h * 0.18, w * 0.96, h * 0.3, h * 0.12);
    SetColor(cr, kGold);
    cairo_fill(cr);
}

// The upper half: a bust filling the box (x, y, w, h), shoulders on its lower edge.
void Bust(cairo_t* cr, Suit suit, int rank, double x, double y, double w, double h) {
    const Palette p = PaletteFor(suit, rank);
    const double cx = x + w / 2;
    // The head scales with the width but sits at a share of the height, so the proportions of the
    // box matter. The balls of the king's crown reach about 2.13 faceR, or 0.37 w, above faceY;
    // they stay inside the box while w is below roughly 1.26 h.
    const double faceR = w * 0.175;
    const double faceY = y + h * 0.47;

    // Queen's hair falls behind the face onto the shoulders.
    if (rank == 11) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - faceR * 1.25, faceY);
        cairo_curve_to(cr, cx - faceR * 1.5, faceY + faceR * 2.4, cx - faceR * 0.4, faceY + faceR * 2.2, cx,
                       faceY + faceR * 2.0);
        cairo_curve_to(cr, cx + faceR * 0.4, faceY + faceR * 2.2, cx + faceR * 1.5, faceY + faceR * 2.4,
                       cx + faceR * 1.25, faceY);
        // The negative direction runs from the right side over the top of the head to the left,
        // closing the hair behind the face. cairo_arc with the same angles would pass under the
        // chin.
        cairo_arc_negative(cr, cx, faceY, faceR * 1.25, 0, kPi);
        SetColor(cr, p.hair);
        cairo_fill(cr);
    }

    // Robe over the shoulders, with a gold V trim and a sash.
    cairo_new_path(cr);
    // Covers the ends of the queen's hair where they overlap, since the hair is already painted.
    cairo_move_to(cr, x + w * 0.04, y + h);
    cairo_curve_to(cr, x + w * 0.06, y + h * 0.82, x + w * 0.22, y + h * 0.72, cx, y + h * 0.72);
    cairo_curve_to(cr, x + w * 0.78, y + h * 0.72, x + w * 0.94, y + h * 0.82, x + w * 0.96, y + h);
    cairo_close_path(cr);
    SetColor(cr, p.robe);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.2, y + h * 0.72);
    cairo_line_to(cr, cx, y + h * 0.93);
    cairo_line_to(cr, cx + w * 0.2, y + h * 0.72);
    cairo_set_line_width(cr, w * 0.05);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColor(cr, p.trim);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, x + w * 0.16, y + h * 0.80);
    cairo_line_to(cr, x + w * 0.34, y + h);
    cairo_line_to(cr, x + w * 0.44, y + h);
    cairo_line_to(cr, x + w * 0.24, y + h * 0.76);
    cairo_close_path(cr);
    SetColor(cr, p.accent);
    cairo_fill(cr);

    if (rank == 12) {
        // Ermine collar: a white band with black tails.
        cairo_new_path(cr);
        cairo_move_to(cr, x + w * 0.2, y + h * 0.8);
        cairo_curve_to(cr, x + w * 0.3, y + h * 0.71, x + w * 0.7, y + h * 0.71, x + w * 0.8, y + h * 0.8);
        cairo_set_line_width(cr, h * 0.09);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, 0xFFFAFAFA);
        cairo_stroke(cr);
        for (int i = 0; i < 5; ++i) {
            // t runs from 0.2 to 0.8, and the parabola below follows the middle of the collar
            // stroke: at t = 0.5 the tail lies at 0.73 h, where the curve is at about 0.7325 h.
            // Changing the collar's curve means changing this formula.
            const double t = 0.2 + 0.15 * i;
            const double ex = x + w * (0.2 + 0.6 * t);
            const double ey = y + h * (0.8 - 0.07 * (1 - std::pow(2 * t - 1, 2)));
            Circle(cr, ex, ey, h * 0.012, 0xFF212121);
        }
    }

    // Neck and face.
    cairo_new_path(cr);
    // The neck goes before the face so that the circle hides its upper end.
    cairo_rectangle(cr, cx - faceR * 0.45, faceY + faceR * 0.6, faceR * 0.9, faceR * 0.9);
    SetColor(cr, Mix(kSkin, 0xFF000000, 0.08));
    cairo_fill(cr);
    Circle(cr, cx, faceY, faceR, kSkin);

    // King's beard.
    if (rank == 12) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - faceR * 1.02, faceY - faceR * 0.05);
        cairo_curve_to(cr, cx - faceR * 1.0, faceY + faceR * 1.6, cx - faceR * 0.3, faceY + faceR * 2.0, cx,
                       faceY + faceR * 2.05);
        cairo_curve_to(cr, cx + faceR * 0.3, faceY + faceR * 2.0, cx + faceR * 1.0, faceY + faceR * 1.6,
                       cx + faceR * 1.02, faceY - faceR * 0.05);
        // The way back from ear to ear sags to only about 0.36 faceR below the centre, which
        // leaves the eyes and nose area free of beard.
        cairo_curve_to(cr, cx + faceR * 0.6, faceY + faceR * 0.5, cx - faceR * 0.6, faceY + faceR * 0.5,
                       cx - faceR * 1.02, faceY - faceR * 0.05);
        SetColor(cr, p.hair);
        cairo_fill_preserve(cr);
        // The minimum takes over when faceR is below about 13.3, that is for a box narrower than
        // about 76.
        cairo_set_line_width(cr, std::max(0.8, faceR * 0.06));
        SetColor(cr, 0xFF9EA7AD);
        cairo_stroke(cr);
    }
    // Jack's short hair.
    if (rank == 10) {
        cairo_new_path(cr);
        // Goes over the top of the head, from just above the left ear to just above the right one;
        // the curve then returns across the forehead. The fill closes the small gap left at the
        // start.
        cairo_arc(cr, cx, faceY, faceR * 1.04, kPi * 1.05, kPi * 1.95);
        cairo_curve_to(cr, cx + faceR * 0.5, faceY - faceR * 0.55, cx - faceR * 0.5, faceY - faceR * 0.55,
                       cx - faceR * 1.0, faceY - faceR * 0.2);
        SetColor(cr, p.hair);
        cairo_fill(cr);
    }

    // Eyes and a small smile.
    Circle(cr, cx - faceR * 0.38, faceY - faceR * 0.12, faceR * 0.11, 0xFF37474F);
    Circle(cr, cx + faceR * 0.38, faceY - faceR * 0.12, faceR * 0.11, 0xFF37474F);
    // Both branches rely on this: cairo_arc would otherwise draw a line from any point still
    // pending.
    cairo_new_path(cr);
    if (rank == 12) {
        // The moustache hides the mouth.
        cairo_move_to(cr, cx - faceR * 0.5, faceY + faceR * 0.45);
        cairo_curve_to(cr, cx - faceR * 0.2, faceY + faceR * 0.2, cx + faceR * 0.2, faceY + faceR * 0.2,
                       cx + faceR * 0.5, faceY + faceR * 0.45);
        cairo_set_line_width(cr, faceR * 0.22);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, Mix(p.hair, 0xFF000000, 0.15));
        cairo_stroke(cr);
    } else {
        // Angles grow towards positive y, so this piece is the bottom of a circle and curves as a
        // smile.
        cairo_arc(cr, cx, faceY + faceR * 0.2, faceR * 0.35, kPi * 0.2, kPi * 0.8);
        cairo_set_line_width(cr, faceR * 0.1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColor(cr, 0xFFB5533C);
        cairo_stroke(cr);
        // Rosy cheeks.
        cairo_new_path(cr);
        cairo_arc(cr, cx - faceR * 0.6, faceY + faceR * 0.25, faceR * 0.16, 0, 2 * kPi);
        // cairo_arc links the second circle to the first with a line. The fill returns along that
        // same line and encloses no extra area, but a stroke would show it.
        cairo_arc(cr, cx + faceR * 0.6, faceY + faceR * 0.25, faceR * 0.16, 0, 2 * kPi);
        SetColor(cr, 0x55E57373);
        cairo_fill(cr);
    }

    // Headwear.
    const double headTop = faceY - faceR * 0.75;
    if (rank == 12) {
        Crown(cr, cx, headTop, faceR * 2.1, faceR * 1.2);
    } else if (rank == 11) {
        Tiara(cr, cx, headTop, faceR * 1.7, faceR * 0.8);
    } else {
        // Lowered to 0.55 faceR above the centre, so the band sits on the forehead over the jack's
        // hair.
        Cap(cr, cx, headTop + faceR * 0.2, faceR * 1.2, faceR * 0.9, p.accent);
    }

    // The suit beside the head, like an emblem on a shield.
    FillSuit(cr, suit, x + w * 0.16, y + h * 0.2, w * 0.17);
}

}  // namespace

// The rank is not checked: anything but 11 or 12 gets the jack's colours and cap. On return the
// caller's clip and matrix are as before, but the colour, the line width and the path are not.
void DrawCourtPanel(cairo_t* cr, Suit suit, int rank, double x, double y, double w, double h) {
    const bool red = IsRed(suit);
    const Argb ink = red ? kRedInk : kBlackInk;
    const Argb tint = red ? 0xFFFCE9E7 : 0xFFE6EBF2;
    const double r = w * 0.08;

    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRectPath(cr, x, y, w, h, r);
    SetColor(cr, tint);
    // The path is kept because the clip on the next line uses it to hold both busts inside the
    // rounded corners.
    cairo_fill_preserve(cr);
    cairo_clip(cr);

    // Upper half, then the same turned about the centre.
    const double half = h / 2;
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        if (i == 1) {
            // Cairo applies these to a point in reverse order: move the centre to the origin,
            // turn, move back. In a 100 by 160 panel at the origin, (16, 20) lands on (84, 140).
            cairo_translate(cr, x + w / 2, y + half);
            cairo_rotate(cr, kPi);
            cairo_translate(cr, -(x + w / 2), -(y + half));
        }
        // The box starts 2% below the top edge and ends exactly at the centre line, so the
        // shoulders of the two halves meet there. The save around each pass keeps line settings
        // from leaking into the next.
        Bust(cr, suit, rank, x, y + h * 0.02, w, half - h * 0.02);
        cairo_restore(cr);
    }
    cairo_reset_clip(cr);
    // Brings back the clip the caller had. It must precede the frame, whose stroke is centred on
    // the panel's edge and would lose its outer half to the panel's clip.
    cairo_restore(cr);

    // Divider with the suit in a medallion.
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + half);
    cairo_line_to(cr, x + w, y + half);
    cairo_set_line_width(cr, std::max(1.0, w * 0.025));
    SetColor(cr, kGold);
    cairo_stroke(cr);

    // Frame: suit-coloured outer line and a thin gold one inside it.
    cairo_new_path(cr);
    RoundedRectPath(cr, x, y, w, h, r);
    cairo_set_line_width(cr, std::max(1.5, w * 0.035));
    SetColor(cr, ink);
    cairo_stroke(cr);
    const double inset = w * 0.05;
    cairo_new_path(cr);
    // At w = 100 the outer line reaches 1.75 into the panel and this one starts at 4.25, leaving a
    // gap of 2.5 between them.
    RoundedRectPath(cr, x + inset, y + inset, w - 2 * inset, h - 2 * inset, r * 0.6);
    cairo_set_line_width(cr, std::max(1.0, w * 0.015));
    SetColor(cr, kGold);
    cairo_stroke(cr);
}

}  // namespace art
