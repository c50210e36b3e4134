#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "art/PanelSprites.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/Texture.h"
#include "ui/helpers/HeadlessUiScene.h"
#include "ui/helpers/ParticleVFX.h"

namespace popuptest {
namespace {

TEST(ParticleVFXTest, PlaysAtThePointJustBelowTheGivenOrder) {
    HeadlessUiScene app;
    engine::SceneObject& o = app.scene().CreateObject("Sparkles");
    auto& burst = o.AddComponent<engine::ParticleBurst>();
    burst.count = 8;
    auto& vfx = o.AddComponent<ParticleVFX>();
    app.Start();

    vfx.PlayParticles({1.5f, -2, 0}, 40);
    EXPECT_EQ(o.transform().position(), (engine::Vec3{1.5f, -2, 0}));
    EXPECT_EQ(burst.sortingOrder, 39);
    EXPECT_TRUE(burst.isPlaying());
    app.Wait(burst.lifetime + 0.1f);
    EXPECT_FALSE(burst.isPlaying());
}

TEST(PanelSpritesTest, RoundedPanelsAreDrawnOncePerStyle) {
    const PanelStyle style = PanelStyles::Dialog(200, 120);
    engine::SpriteRef a = RoundedPanelSprite(style);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(RoundedPanelSprite(style), a);
    EXPECT_NE(RoundedPanelSprite(PanelStyles::Dialog(201, 120)), a);
    PanelStyle whole = style;
    whole.sliced = false;
    EXPECT_NE(RoundedPanelSprite(whole), a);

    const engine::Texture& t = *RoundedPanelSprite(whole)->texture;
    ASSERT_EQ(t.width(), 200);
    ASSERT_EQ(t.height(), 120);
    EXPECT_TRUE(RoundedPanelSprite(whole)->border.IsZero());
    auto alphaAt = [&](int x, int y) { return t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3]; };
    EXPECT_EQ(alphaAt(0, 0), 0);  // the rounded corner is cut away
    EXPECT_EQ(alphaAt(199, 119), 0);
    EXPECT_EQ(alphaAt(100, 60), 255);  // the body is opaque
    EXPECT_EQ(alphaAt(100, 1), 255);   // the straight edge is covered by the border

    EXPECT_EQ(RoundedPanelSprite(PanelStyles::Button(0, 50, 0xFF00FF00)), nullptr);
}

// A sliced panel stretched back to its full size at one texture pixel per unit (corners as they are,
// the middle repeated) gives the whole panel's pixels: the look does not change.
TEST(PanelSpritesTest, SlicedPanelStretchedToItsSizeIsTheWholePanel) {
    // Panels large enough to be sliced (a quarter megabyte whole or more).
    PanelStyle pill;  // flat, but its round ends take its whole height
    pill.width = 900;
    pill.height = 80;
    pill.radius = 40;
    pill.fill = pill.fillLow = 0x99000000;
    PanelStyle tray = pill;  // flat with a smaller radius and a border
    tray.width = 400;
    tray.height = 220;
    tray.radius = 36;
    tray.border = 0xFF102030;
    tray.borderWidth = 6;
    PanelStyle shade;  // square corners, a gradient: a narrow strip with no border at all
    shade.width = 16;
    shade.height = 4200;
    shade.radius = 0;
    shade.fill = 0x66000000;
    shade.fillLow = 0x00000000;
    struct Case {
        const char* name;
        PanelStyle style;
        bool cutShortDown;  // whether rows are cut as well as columns
    };
    const Case cases[] = {
        {"dialog", PanelStyles::Dialog(720, 420), false},              // gradient and border: full height
        {"button", PanelStyles::Button(860, 120, 0xFF2E9E4F), false},  // highlight band: full height
        {"pill", pill, false},
        {"tray", tray, true},
        {"shade", shade, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelStyle wholeStyle = c.style;
        wholeStyle.sliced = false;
        const engine::SpriteRef cut = RoundedPanelSprite(c.style);
        const engine::SpriteRef whole = RoundedPanelSprite(wholeStyle);
        ASSERT_NE(cut, nullptr);
        ASSERT_NE(whole, nullptr);
        const engine::Texture& small = *cut->texture;
        const engine::Texture& full = *whole->texture;
        ASSERT_EQ(full.width(), c.style.width);
        ASSERT_EQ(full.height(), c.style.height);
        EXPECT_LT(small.width(), full.width() / 2);
        if (c.cutShortDown)
            EXPECT_LT(small.height(), full.height() / 2);
        else
            EXPECT_EQ(small.height(), full.height());
        EXPECT_EQ(cut->region, (engine::Rect{0, 0, static_cast<float>(small.width()),
                                             static_cast<float>(small.height())}));
        const engine::SpriteBorder& b = cut->border;
        EXPECT_EQ(b.left, b.right);
        EXPECT_EQ(b.top, b.bottom);
        EXPECT_LT(2 * b.left, static_cast<float>(small.width()));
        // Only a side cut short is sliced: a panel keeping all its rows is drawn in three quads.
        if (c.cutShortDown)
            EXPECT_GT(b.top, 0);
        else
            EXPECT_EQ(b.top, 0);

        // The full pixel a sliced image shows at (x, y): corners map 1:1, the middle stretches.
        auto source = [](int at, int fullLength, int smallLength, int border) {
            if (at < border)
                return at;
            if (at >= fullLength - border)
                return at - (fullLength - smallLength);
            return border + (at - border) * (smallLength - 2 * border) / (fullLength - 2 * border);
        };
        int worst = 0;
        for (int y = 0; y < full.height(); ++y) {
            const int sy = source(y, full.height(), small.height(), static_cast<int>(b.top));
            for (int x = 0; x < full.width(); ++x) {
                const int sx = source(x, full.width(), small.width(), static_cast<int>(b.left));
                for (int k = 0; k < 4; ++k) {
                    const int want = full.pixels()[(static_cast<size_t>(y) * full.width() + x) * 4 + k];
                    const int got = small.pixels()[(static_cast<size_t>(sy) * small.width() + sx) * 4 + k];
                    worst = std::max(worst, std::abs(want - got));
                }
            }
        }
        EXPECT_EQ(worst, 0);
    }
}

TEST(PanelSpritesTest, SmallControlIsDrawnWholeWithoutSlices) {
    const engine::SpriteRef button = RoundedPanelSprite(PanelStyles::Button(150, 150, 0xFF2E9E4F));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->texture->width(), 150);
    EXPECT_EQ(button->texture->height(), 150);
    EXPECT_TRUE(button->border.IsZero());
}

}  // namespace
}  // namespace popuptest
