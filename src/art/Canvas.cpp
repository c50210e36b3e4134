/*
 * Wraps a cairo surface and its context, and supplies the drawing steps that the card and award
 * pictures are built from. A picture is made by constructing a Canvas, drawing through its context
 * and calling ToImage, which turns cairo's premultiplied pixels into straight-alpha RGBA.
 * PaintImage goes the other way, so a finished Image can be drawn onto another canvas. The card
 * helpers share one CardOutline: CardOutlineFor computes it, then DrawSoftShadow and DrawBlankCard
 * draw from it, shadow first so that the card covers its middle.
 */
#include "art/Canvas.h"

#include <algorithm>
#include <array>
#include <cstring>

// Cairo finds the DejaVu font for the card indices through fontconfig, which leaves a few hundred
// bytes of its own unreachable at exit (its pattern cache). Under the leak checker those are
// reported as ours; this tells it to ignore leaks that start inside fontconfig only.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

namespace art {

namespace {

// Straight channel values of premultiplied ones: row a, column c holds (c * 255 + a / 2) / a, clamped to
// 255 (a premultiplied channel above its alpha is out of range). Built once: a look-up per channel
// instead of a division.
class UnpremultiplyTable {
  public:
    UnpremultiplyTable() {
        // Starts at 1 because alpha divides; row 0 stays all zero. With a = 128, c = 64 gives
        // (16320 + 64) / 128 = 128, while c = 200 would give 398 and is held at 255.
        for (unsigned a = 1; a < 256; ++a) {
            for (unsigned c = 0; c < 256; ++c)
                _rows[a][c] = static_cast<std::uint8_t>(std::min(255u, (c * 255 + a / 2) / a));
        }
    }
    const std::array<std::uint8_t, 256>& Row(unsigned alpha) const { return _rows[alpha]; }

  private:
    std::array<std::array<std::uint8_t, 256>, 256> _rows{};
};

// The 64 KB table is built on the first call and shared by later ones; initialising a local static
// is thread-safe in C++.
const UnpremultiplyTable& Unpremultiply() {
    static const UnpremultiplyTable table;
    return table;
}

}  // namespace

// Members are initialised in the order the class declares them, so the surface is made from the
// clamped sizes and the context from the finished surface. Reordering the fields would break this.
// A size of zero or less becomes 1.
Canvas::Canvas(int width, int height)
    : _width(std::max(width, 1)),
      _height(std::max(height, 1)),
      _surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width, _height)),
      _cr(cairo_create(_surface)) {}

Canvas::~Canvas() {
    cairo_destroy(_cr);
    cairo_surface_destroy(_surface);
}

Image Canvas::ToImage() {
    // Cairo may still hold pending drawing, so it must be flushed before the pixels are read
    // directly.
    cairo_surface_flush(_surface);
    Image image;
    image.width = _width;
    image.height = _height;
    // The cast comes first so that the whole product is computed in size_t instead of int.
    image.rgba.resize(static_cast<std::size_t>(_width) * _height * 4);
    const unsigned char* data = cairo_image_surface_get_data(_surface);
    const int stride = cairo_image_surface_get_stride(_surface);
    std::uint8_t* out = image.rgba.data();
    const UnpremultiplyTable& table = Unpremultiply();
    for (int y = 0; y < _height; ++y) {
        // Rows are found by the stride, which cairo chooses in bytes and which need not equal
        // width * 4.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < _width; ++x, out += 4) {
            const std::uint32_t p = row[x];  // premultiplied ARGB in native order
            const unsigned a = p >> 24;
            if (a == 0) {
                out[0] = out[1] = out[2] = out[3] = 0;
                continue;
            }
            const unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            out[3] = static_cast<std::uint8_t>(a);
            if (a == 255) {  // opaque: the channels are already straight
                out[0] = static_cast<std::uint8_t>(r);
                out[1] = static_cast<std::uint8_t>(g);
                out[2] = static_cast<std::uint8_t>(b);
                continue;
            }
            // A pixel of 0x80402000 has a = 128, r = 64, g = 32, b = 0 and comes out as 128, 64,
            // 0, 128.
            const auto& straight = table.Row(a);
            out[0] = straight[r];
            out[1] = straight[g];
            out[2] = straight[b];
        }
    }
    return image;
}

void SetColor(cairo_t* cr, Argb color) {
    SetColor(cr, color, 1.0);
}

// The colour is passed with straight alpha, since cairo premultiplies it itself. alphaScale
// multiplies the colour's own alpha: 0xFF at 0.22 gives 0.22, 0x80 at 0.5 about 0.25.
void SetColor(cairo_t* cr, Argb color, double alphaScale) {
    cairo_set_source_rgba(cr, ((color >> 16) & 0xff) / 255.0, ((color >> 8) & 0xff) / 255.0,
                          (color & 0xff) / 255.0, ((color >> 24) & 0xff) / 255.0 * alphaScale);
}

// Only appends to the current path, so callers clear or consume the old path first. The radius is
// cut to half the shorter side: a 10 by 4 box asked for radius 5 gets 2. w and h must not be
// negative, because std::clamp needs its upper bound to be at least the lower one.
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    const double r = std::clamp(radius, 0.0, std::min(w, h) / 2);
    // Without this, cairo would join the first arc to the current point with a stray line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void AddColorStop(cairo_pattern_t* pattern, double at, Argb c) {
    cairo_pattern_add_color_stop_rgba(pattern, at, ((c >> 16) & 0xff) / 255.0, ((c >> 8) & 0xff) / 255.0,
                                      (c & 0xff) / 255.0, ((c >> 24) & 0xff) / 255.0);
}

Argb Mix(Argb a, Argb b, double t) {
    auto channel = [&](int shift) {
        const double ca = (a >> shift) & 0xff, cb = (b >> shift) & 0xff;
        // Adding 0.5 rounds to nearest: 0 to 255 at t = 0.5 gives 128. The clamp keeps a t outside
        // 0..1 from spilling into the neighbouring channel after the shift.
        return static_cast<Argb>(std::clamp(ca + (cb - ca) * t + 0.5, 0.0, 255.0)) << shift;
    };
    return channel(24) | channel(16) | channel(8) | channel(0);
}

// Fills with the source colour already set on the context, and adds to the current path, so the
// caller sets the colour and starts a new path beforehand.
void CenteredText(cairo_t* cr, const char* text, double cx, double cy, double capHeight, bool bold,
                  double xScale, bool serif) {
    cairo_save(cr);
    cairo_select_font_face(cr, serif ? "DejaVu Serif" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    // DejaVu's capitals are about 0.73 of the em.
    cairo_set_font_size(cr, capHeight / 0.73);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, xScale, 1.0);
    // Centres the ink box, not the advance width: with x_bearing 2 and width 20 the text starts at
    // -12, which puts the middle of the ink on cx.
    cairo_move_to(cr, -(e.x_bearing + e.width / 2), -(e.y_bearing + e.height / 2));
    cairo_text_path(cr, text);
    // The path is not part of the saved state, so the outline survives the restore and keeps its
    // position and narrowing.
    cairo_restore(cr);
    cairo_fill(cr);
}

void PaintImage(cairo_t* cr, const Image& image, double x, double y) {
    if (image.Empty())
        return;
    cairo_surface_t* src = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    unsigned char* data = cairo_image_surface_get_data(src);
    const int stride = cairo_image_surface_get_stride(src);
    for (int row = 0; row < image.height; ++row) {
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(row) * stride);
        for (int col = 0; col < image.width; ++col) {
            const std::uint8_t* p = image.At(col, row);
            const std::uint32_t a = p[3];
            // Premultiplies with rounding: 128 at alpha 128 gives (16384 + 127) / 255 = 64, which
            // ToImage turns back into 128. The largest result is 255, so no channel overflows its
            // byte.
            out[col] = (a << 24) | ((p[0] * a + 127) / 255 << 16) | ((p[1] * a + 127) / 255 << 8) |
                       ((p[2] * a + 127) / 255);
        }
    }
    // Cairo must be told that the pixels were written behind its back before it uses them as a
    // source.
    cairo_surface_mark_dirty(src);
    cairo_save(cr);
    cairo_set_source_surface(cr, src, x, y);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(src);
}

CardOutline CardOutlineFor(int widthPx, int heightPx) {
    // For 200 by 280 the margin is 5 and the outline is x 5, y 3, w 190, h 270, radius 16. The
    // smaller top offset leaves 7 pixels below the card for the shadow.
    const double margin = std::max(1.0, widthPx * 0.025);
    CardOutline o;
    o.x = margin;
    o.y = margin * 0.6;
    o.w = widthPx - 2 * margin;
    o.h = heightPx - 2 * margin;
    o.radius = widthPx * 0.08;
    return o;
}

void DrawSoftShadow(cairo_t* cr, const CardOutline& o, double strength) {
    const double spread = o.x;
    const int steps = 4;
    // Goes from the widest shape to the narrowest. Where all four overlap at strength 1 the
    // darkness adds up to 1 - 0.93^4, about 0.25, and it thins out towards the rim. For the 200 by
    // 280 outline the widest one ends at y = 279.5, just inside the picture.
    for (int i = steps; i >= 1; --i) {
        const double grow = spread * i / steps;
        RoundedRectPath(cr, o.x - grow * 0.6, o.y + spread * 0.5 - grow * 0.3, o.w + grow * 1.2,
                        o.h + grow * 1.1, o.radius + grow);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.07 * strength);
        cairo_fill(cr);
    }
}

void DrawBlankCard(cairo_t* cr, const CardOutline& o, const BlankCardStyle& style) {
    cairo_new_path(cr);
    RoundedRectPath(cr, o.x, o.y, o.w, o.h, o.radius);
    SetColor(cr, style.face);
    // Keeps the path for the edge stroke, which is centred on the outline and so lies half outside
    // the face.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, style.edgeWidth > 0 ? style.edgeWidth : std::max(1.0, o.w * 0.008));
    SetColor(cr, style.edge);
    cairo_stroke(cr);
}

}  // namespace art
