#include <gtest/gtest.h>

#include "engine/render/ParticleBurst.h"
#include "engine/render/Texture.h"
#include "ui/helpers/HeadlessUiScene.h"
#include "ui/helpers/PanelSprites.h"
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

    const engine::Texture& t = *a->texture;
    ASSERT_EQ(t.width(), 200);
    ASSERT_EQ(t.height(), 120);
    auto alphaAt = [&](int x, int y) { return t.pixels()[(static_cast<size_t>(y) * t.width() + x) * 4 + 3]; };
    EXPECT_EQ(alphaAt(0, 0), 0);  // the rounded corner is cut away
    EXPECT_EQ(alphaAt(199, 119), 0);
    EXPECT_EQ(alphaAt(100, 60), 255);  // the body is opaque
    EXPECT_EQ(alphaAt(100, 1), 255);   // the straight edge is covered by the border

    EXPECT_EQ(RoundedPanelSprite(PanelStyles::Button(0, 50, 0xFF00FF00)), nullptr);
}

}  // namespace
}  // namespace popuptest
