/*
 * Draws flat one-colour icons and a shaded button panel with cairo and returns them as plain
 * images. IconImage checks its arguments, scales a square canvas so that 100 units span it, sets
 * the colour and calls the one function that traces the icon asked for. Those functions share the
 * cairo context and paint with the colour it holds, so scale and colour must be set first.
 * ButtonPanel works in real pixels instead and layers three rounded rectangles.
 */
#include "art/IconPictures.h"

#include <algorithm>
#include <cmath>

#include "art/Canvas.h"

namespace art {
namespace {

// Icons are drawn in a 100 x 100 box; the canvas is scaled to the requested size.
void Stroke(cairo_t* cr, double width) {
    // The width is in icon units, as cairo applies the scale when stroking. Round caps add half
    // the width at each end: menu bars drawn from 20 to 80 at width 11 cover 14.5 to 85.5.
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Triangle(cairo_t* cr, double x1, double y1, double x2, double y2, double x3, double y3) {
    cairo_new_path(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_line_to(cr, x3, y3);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Undo(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 38);
    cairo_line_to(cr, 60, 38);
    cairo_curve_to(cr, 90, 38, 90, 80, 60, 80);
    cairo_line_to(cr, 38, 80);
    Stroke(cr, 11);
    Triangle(cr, 14, 38, 36, 20, 36, 56);
}

void Hint(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 38, 64);
    cairo_curve_to(cr, 38, 54, 24, 48, 24, 34);
    cairo_curve_to(cr, 24, 19, 36, 9, 50, 9);
    cairo_curve_to(cr, 64, 9, 76, 19, 76, 34);
    cairo_curve_to(cr, 76, 48, 62, 54, 62, 64);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    RoundedRectPath(cr, 37, 69, 26, 8, 3);
    RoundedRectPath(cr, 40, 81, 20, 8, 3);
    cairo_fill(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    // Both control points of a side share one spot near the centre, which pulls the side inwards
    // and leaves four sharp tips. For centre (70, 30) and r 16, the first side bends towards
    // (72.4, 27.6).
    cairo_curve_to(cr, cx + r * 0.15, cy - r * 0.15, cx + r * 0.15, cy - r * 0.15, cx + r, cy);
    cairo_curve_to(cr, cx + r * 0.15, cy + r * 0.15, cx + r * 0.15, cy + r * 0.15, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.15, cy + r * 0.15, cx - r * 0.15, cy + r * 0.15, cx - r, cy);
    cairo_curve_to(cr, cx - r * 0.15, cy - r * 0.15, cx - r * 0.15, cy - r * 0.15, cx, cy - r);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Wand(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 84);
    cairo_line_to(cr, 62, 40);
    Stroke(cr, 11);
    Sparkle(cr, 70, 30, 16);
    Sparkle(cr, 36, 22, 9);
    Sparkle(cr, 82, 62, 8);
}

void Menu(cairo_t* cr) {
    cairo_new_path(cr);
    for (double y : {26.0, 50.0, 74.0}) {
        cairo_move_to(cr, 20, y);
        cairo_line_to(cr, 80, y);
    }
    Stroke(cr, 11);
}

void Play(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 32, 18);
    cairo_line_to(cr, 82, 50);
    cairo_line_to(cr, 32, 82);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 8);
    // The path is kept for the stroke, which rounds the corners and grows the shape by half its
    // width: the left edge ends up at 28, not 32.
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void Speaker(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 38);
    cairo_line_to(cr, 28, 38);
    cairo_line_to(cr, 48, 20);
    cairo_line_to(cr, 48, 80);
    cairo_line_to(cr, 28, 62);
    cairo_line_to(cr, 12, 62);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void SoundOn(cairo_t* cr) {
    Speaker(cr);
    cairo_new_path(cr);
    // Angles grow clockwise because y points down, so this arc opens to the right, 45 degrees
    // either way.
    cairo_arc(cr, 50, 50, 14, -kPi / 4, kPi / 4);
    Stroke(cr, 7);
    cairo_new_path(cr);
    cairo_arc(cr, 50, 50, 28, -kPi / 3.2, kPi / 3.2);
    Stroke(cr, 7);
}

void SoundOff(cairo_t* cr) {
    Speaker(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 62, 38);
    cairo_line_to(cr, 86, 62);
    cairo_move_to(cr, 86, 38);
    cairo_line_to(cr, 62, 62);
    Stroke(cr, 8);
}

void Home(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 48);
    cairo_line_to(cr, 50, 14);
    cairo_line_to(cr, 88, 48);
    Stroke(cr, 10);
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 46);
    cairo_line_to(cr, 24, 86);
    cairo_line_to(cr, 42, 86);
    cairo_line_to(cr, 42, 64);
    cairo_line_to(cr, 58, 64);
    cairo_line_to(cr, 58, 86);
    cairo_line_to(cr, 76, 86);
    cairo_line_to(cr, 76, 46);
    cairo_line_to(cr, 50, 24);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void Close(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 24, 24);
    cairo_line_to(cr, 76, 76);
    cairo_move_to(cr, 76, 24);
    cairo_line_to(cr, 24, 76);
    Stroke(cr, 12);
}

void Gear(cairo_t* cr) {
    cairo_new_path(cr);
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        const double a = i * 2 * kPi / teeth;
        cairo_save(cr);
        cairo_translate(cr, 50, 50);
        cairo_rotate(cr, a);
        // Cairo transforms points as they are added, so each tooth keeps its rotation after the
        // restore and one fill paints all eight. A tooth starts 24 units from the centre, under
        // the disc of radius 30, so no gap shows.
        RoundedRectPath(cr, -8, -44, 16, 20, 3);
        cairo_restore(cr);
    }
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 50, 50, 30, 0, 2 * kPi);
    // Running against the outer circle makes the windings cancel under cairo's default fill rule;
    // in the same direction the hole would be filled.
    cairo_arc_negative(cr, 50, 50, 12, 2 * kPi, 0);  // the hole
    cairo_fill(cr);
}

void Shop(cairo_t* cr) {
    cairo_new_path(cr);
    RoundedRectPath(cr, 18, 36, 64, 52, 7);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 50, 36, 15, kPi, 2 * kPi);
    Stroke(cr, 7);
}

void NewGame(cairo_t* cr, Argb color) {
    // Two fanned cards (outlines) and a plus.
    for (int i = 0; i < 2; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 46, 54);
        cairo_rotate(cr, i == 0 ? -0.25 : 0.12);
        cairo_new_path(cr);
        RoundedRectPath(cr, -18, -28, 36, 52, 6);
        cairo_restore(cr);
        SetColor(cr, color);
        if (i == 0) {
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        } else {
            cairo_fill(cr);
        }
    }
    cairo_new_path(cr);
    cairo_arc(cr, 76, 26, 16, 0, 2 * kPi);
    cairo_fill(cr);
    // Erases the plus from the disc, leaving it transparent whatever the colour. The operator
    // stays set on the context, so it must go back to OVER or later drawing would erase too.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_new_path(cr);
    cairo_move_to(cr, 76, 17);
    cairo_line_to(cr, 76, 35);
    cairo_move_to(cr, 67, 26);
    cairo_line_to(cr, 85, 26);
    Stroke(cr, 5);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

std::string IconKey(Icon icon, int sizePx) {
    // Icon::Hint at 96 pixels gives "icon 1 96 ffffffff". The number is the position in the enum,
    // so reordering Icon changes the keys. The colour is fixed, so a picture in another colour
    // must not be stored under this key.
    return "icon " + std::to_string(static_cast<int>(icon)) + " " + std::to_string(sizePx) + " ffffffff";
}

Image IconImage(Icon icon, int sizePx, Argb color) {
    const int i = static_cast<int>(icon);
    // An Icon cast from a number outside the enum, or a size below 4, gives an empty image. A new
    // icon needs kIconCount raised as well as a case below: without the first it is refused,
    // without the second it comes out blank.
    if (i < 0 || i >= kIconCount || sizePx < 4)
        return {};
    Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, sizePx / 100.0, sizePx / 100.0);
    SetColor(cr, color);
    switch (icon) {
        case Icon::Undo:
            Undo(cr);
            break;
        case Icon::Hint:
            Hint(cr);
            break;
        case Icon::AutoFinish:
            Wand(cr);
            break;
        case Icon::Menu:
            Menu(cr);
            break;
        case Icon::Play:
            Play(cr);
            break;
        case Icon::SoundOn:
            SoundOn(cr);
            break;
        case Icon::SoundOff:
            SoundOff(cr);
            break;
        case Icon::Home:
            Home(cr);
            break;
        case Icon::Close:
            Close(cr);
            break;
        case Icon::Settings:
            Gear(cr);
            break;
        case Icon::Shop:
            Shop(cr);
            break;
        case Icon::NewGame:
            NewGame(cr, color);
            break;
    }
    return canvas.ToImage();
}

Image ButtonPanel(int widthPx, int heightPx, Argb color) {
    if (widthPx < 4 || heightPx < 4)
        return {};
    Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    const double w = widthPx, h = heightPx;
    // At 240 x 88 the radius is 28.16 and the lip 6.16 pixels. The lip's shape starts that far
    // down and the face ends that far short of the bottom, so only a strip of the lip shows.
    const double r = std::min(w, h) * 0.32;
    const double lip = std::max(2.0, h * 0.07);
    // Darker lower lip, then the face, then a soft highlight on its upper half.
    cairo_new_path(cr);
    RoundedRectPath(cr, 0, lip, w, h - lip, r);
    SetColor(cr, Mix(color, 0xFF000000, 0.35));
    cairo_fill(cr);
    cairo_pattern_t* face = cairo_pattern_create_linear(0, 0, 0, h - lip);
    const Argb top = Mix(color, 0xFFFFFFFF, 0.18), bottom = Mix(color, 0xFF000000, 0.08);
    // The stops take only red, green and blue, so the face is opaque whatever alpha the colour
    // has.
    cairo_pattern_add_color_stop_rgb(face, 0, ((top >> 16) & 0xff) / 255.0, ((top >> 8) & 0xff) / 255.0,
                                     (top & 0xff) / 255.0);
    cairo_pattern_add_color_stop_rgb(face, 1, ((bottom >> 16) & 0xff) / 255.0, ((bottom >> 8) & 0xff) / 255.0,
                                     (bottom & 0xff) / 255.0);
    cairo_new_path(cr);
    RoundedRectPath(cr, 0, 0, w, h - lip, r);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);
    cairo_new_path(cr);
    // At 240 x 88 this covers rows 5.28 to about 39.65, ending just above the middle of the face.
    RoundedRectPath(cr, w * 0.04, h * 0.06, w * 0.92, (h - lip) * 0.42, r * 0.8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
    return canvas.ToImage();
}

}  // namespace art
