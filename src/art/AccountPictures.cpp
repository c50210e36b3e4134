#include "art/AccountPictures.h"

#include "art/Canvas.h"
#include "art/MenuPictures.h"

namespace art {

namespace {
constexpr Argb kFacebookBlue = 0xFF1877F2;
}

Image FacebookMark(int sizePx) {
    Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, sizePx / 100.0, sizePx / 100.0);
    SetColor(cr, kFacebookBlue);
    RoundedRectPath(cr, 2, 2, 96, 96, 22);
    cairo_fill(cr);
    // The "f": a stem with a rounded top to the right and a cross bar.
    SetColor(cr, 0xFFFFFFFF);
    cairo_new_path(cr);
    cairo_move_to(cr, 44, 98);
    cairo_line_to(cr, 44, 58);
    cairo_line_to(cr, 32, 58);
    cairo_line_to(cr, 32, 44);
    cairo_line_to(cr, 44, 44);
    cairo_line_to(cr, 44, 34);
    cairo_curve_to(cr, 44, 22, 51, 15, 63, 15);
    cairo_line_to(cr, 72, 15);
    cairo_line_to(cr, 72, 28);
    cairo_line_to(cr, 65, 28);
    cairo_curve_to(cr, 60, 28, 58, 30, 58, 35);
    cairo_line_to(cr, 58, 44);
    cairo_line_to(cr, 72, 44);
    cairo_line_to(cr, 70, 58);
    cairo_line_to(cr, 58, 58);
    cairo_line_to(cr, 58, 98);
    cairo_close_path(cr);
    cairo_fill(cr);
    return canvas.ToImage();
}

Image AppleMark(int sizePx, Argb color) {
    Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    cairo_scale(cr, sizePx / 100.0, sizePx / 100.0);
    SetColor(cr, color);
    // Body: two lobes at the top meeting in a dip, narrowing to two rounded lobes at the bottom.
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 32);
    cairo_curve_to(cr, 40, 24, 18, 24, 14, 46);
    cairo_curve_to(cr, 10, 66, 24, 92, 36, 92);
    cairo_curve_to(cr, 43, 92, 45, 88, 50, 88);
    cairo_curve_to(cr, 55, 88, 57, 92, 64, 92);
    cairo_curve_to(cr, 74, 92, 84, 76, 88, 64);
    cairo_curve_to(cr, 76, 58, 74, 40, 84, 34);
    cairo_curve_to(cr, 76, 24, 60, 24, 50, 32);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The bite is cut out of the right side.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_arc(cr, 96, 50, 12, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // The leaf.
    cairo_new_path(cr);
    cairo_move_to(cr, 50, 24);
    cairo_curve_to(cr, 50, 12, 58, 4, 68, 4);
    cairo_curve_to(cr, 68, 16, 60, 24, 50, 24);
    cairo_close_path(cr);
    cairo_fill(cr);
    return canvas.ToImage();
}

Image GuestAvatar(int sizePx) {
    Canvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    const double half = sizePx / 2.0;
    cairo_arc(cr, half, half, half * 0.96, 0, 2 * kPi);
    SetColor(cr, 0xFF8C97A8);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The menu's guest figure, lowered so that its shoulders run out of the circle.
    PaintImage(cr, MenuPictures::GuestIcon(sizePx, 0xFFF2F4F7), 0, sizePx * 0.12);
    return canvas.ToImage();
}

}  // namespace art
