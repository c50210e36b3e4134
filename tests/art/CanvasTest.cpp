#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "art/Canvas.h"

namespace art {
namespace {

struct Unpremultiplied {
    std::uint32_t premultiplied;  // cairo's ARGB32 pixel: alpha, then channels already times alpha
    std::uint8_t r, g, b, a;
};

// Straight values are rounded to nearest; channels above their alpha (out of range) clamp to 255.
TEST(Canvas, ToImageUndoesPremultipliedAlpha) {
    const Unpremultiplied cases[] = {
        {0x00000000, 0, 0, 0, 0},
        {0x00102030, 0, 0, 0, 0},  // nothing shows where alpha is 0
        {0xff102030, 0x10, 0x20, 0x30, 255},
        {0xffffffff, 255, 255, 255, 255},
        {0x80804000, 255, 128, 0, 128},
        {0x03010200, 85, 170, 0, 3},
        {0xc864fa00, 128, 255, 0, 200},
        {0x01010000, 255, 0, 0, 1},
    };
    const int n = static_cast<int>(std::size(cases));
    Canvas canvas(n, 1);
    cairo_surface_flush(canvas.surface());
    auto* row = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(canvas.surface()));
    for (int i = 0; i < n; ++i)
        row[i] = cases[i].premultiplied;
    cairo_surface_mark_dirty(canvas.surface());

    const Image image = canvas.ToImage();
    ASSERT_EQ(image.rgba.size(), static_cast<std::size_t>(n) * 4);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const std::uint8_t* px = &image.rgba[static_cast<std::size_t>(i) * 4];
        EXPECT_EQ(px[0], cases[i].r);
        EXPECT_EQ(px[1], cases[i].g);
        EXPECT_EQ(px[2], cases[i].b);
        EXPECT_EQ(px[3], cases[i].a);
    }
}

}  // namespace
}  // namespace art
