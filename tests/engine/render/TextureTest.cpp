#include <gtest/gtest.h>

#include <cairo.h>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

struct CairoPixel {
    double r, g, b, a;
    int expectR, expectG, expectB, expectA;
};

TEST(TextureTest, CairoPremultipliedArgbBecomesStraightRgba) {
    const CairoPixel cases[] = {
        {1, 0, 0, 1, 255, 0, 0, 255},
        {1, 0, 0, 0.5, 255, 0, 0, 128},
        {0.2, 0.4, 0.6, 0.5, 51, 102, 153, 128},
        {0, 1, 1, 0.25, 0, 255, 255, 64},
        {0.5, 0.5, 0.5, 0, 0, 0, 0, 0},
    };
    const int n = static_cast<int>(std::size(cases));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, n, 2);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    for (int i = 0; i < n; ++i) {
        cairo_set_source_rgba(cr, cases[i].r, cases[i].g, cases[i].b, cases[i].a);
        cairo_rectangle(cr, i, 0, 1, 2);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    auto texture = Texture::FromCairoSurface(surface);
    cairo_surface_destroy(surface);
    ASSERT_TRUE(texture);
    ASSERT_EQ(texture->width(), n);
    ASSERT_EQ(texture->height(), 2);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < n; ++i) {
            const std::uint8_t* px = texture->pixels().data() + (row * n + i) * 4;
            // Premultiplied bytes lose precision at low alpha, so allow a small error.
            EXPECT_NEAR(px[0], cases[i].expectR, 2) << "pixel " << i;
            EXPECT_NEAR(px[1], cases[i].expectG, 2) << "pixel " << i;
            EXPECT_NEAR(px[2], cases[i].expectB, 2) << "pixel " << i;
            EXPECT_NEAR(px[3], cases[i].expectA, 1) << "pixel " << i;
        }
    }
}

TEST(TextureTest, CairoRgb24IsOpaqueAndBadSurfacesAreRefused) {
    cairo_surface_t* rgb = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
    cairo_t* cr = cairo_create(rgb);
    cairo_set_source_rgb(cr, 0, 0, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    auto texture = Texture::FromCairoSurface(rgb);
    cairo_surface_destroy(rgb);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->pixels(), (std::vector<std::uint8_t>{0, 0, 255, 255}));

    LogCapture log;
    EXPECT_EQ(Texture::FromCairoSurface(nullptr), nullptr);
    cairo_surface_t* a8 = cairo_image_surface_create(CAIRO_FORMAT_A8, 2, 2);
    EXPECT_EQ(Texture::FromCairoSurface(a8), nullptr);
    cairo_surface_destroy(a8);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(TextureTest, PixelBuffersMustMatchTheSize) {
    LogCapture log;
    EXPECT_EQ(Texture::FromPixels(2, 2, std::vector<std::uint8_t>(15)), nullptr);
    EXPECT_EQ(Texture::FromPixels(0, 0, {}), nullptr);
    auto texture = Texture::FromPixels(1, 1, {1, 2, 3, 4});
    ASSERT_TRUE(texture);
    const auto version = texture->version();
    texture->SetPixels(2, 1, std::vector<std::uint8_t>(7));  // wrong: kept as it was
    EXPECT_EQ(texture->version(), version);
    EXPECT_EQ(texture->width(), 1);
    texture->SetPixels(2, 1, std::vector<std::uint8_t>(8, 9));
    EXPECT_GT(texture->version(), version);
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_NE(Texture::FromPixels(1, 1, {0, 0, 0, 0})->id(), texture->id());
}

TEST(TextureTest, MissingPngIsReportedNotThrown) {
    LogCapture log;
    EXPECT_EQ(Texture::FromPng("/nonexistent/picture.png"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
