/*
 * Counts the frames that reach the headless backend while a scene changes or stands still, and
 * reads the draw list in a mode that presents nothing. The tests build on the RenderScene fixture:
 * they add sprites, call Frame() and compare the backend's own counter with the expected one. The
 * changes pile up in one scene, so each check rests on the ones before it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/backends/headless/HeadlessRenderBackend.h"

namespace engine::test {
namespace {

// The cast to a reference throws std::bad_cast on any other backend, so a wrong setup fails the
// test at once.
std::int64_t Presented(RenderSystem& render) {
    return dynamic_cast<HeadlessRenderBackend&>(render.backend()).framesPresented();
}

// Each change to what the screen shows presents exactly one more frame; a still picture presents none.
TEST_F(RenderScene, OnlyFramesThatChangeThePictureArePresented) {
    auto texture = SolidTexture(4, 4, 255, 255, 255);
    SpriteRenderer& sprite = AddSprite("Card", {0, 0, 0}, 0, 0, MakeSprite(texture, 100));
    Frame();
    Frame();
    EXPECT_EQ(Presented(*render), 1);

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    // Hiding the sprite comes last, since moving or tinting a disabled sprite would not change the
    // picture.
    const Change changes[] = {
        {"moved",
         [&] {
             sprite.transform().SetPosition({0.5f, 0, 0});
         }},
        {"tinted",
         [&] {
             sprite.SetColor(Color{1, 0, 0, 1});
         }},
        {"texture redrawn", [&] { texture->SetPixels(4, 4, std::vector<std::uint8_t>(64, 7)); }},
        {"background", [&] { camera->backgroundColor = Color::Hex(0x102030); }},
        {"screen resized", [&] { render->SetScreenSize(640, 480); }},
        {"present asked for", [&] { render->RequestPresent(); }},
        {"hidden", [&] { sprite.SetEnabled(false); }},
    };
    std::int64_t expected = 1;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        Frame();
        EXPECT_EQ(Presented(*render), ++expected);
        Frame();
        EXPECT_EQ(Presented(*render), expected);
    }
    EXPECT_EQ(render->framesPresented(), expected);
    // Two opening frames plus two for each of the seven changes make 16 rendered, while only 1 + 7
    // = 8 are presented.
    EXPECT_EQ(render->framesRendered(), 2 + 2 * static_cast<std::int64_t>(std::size(changes)));
}

// Frames built on demand present nothing; the list is current whenever it is read.
TEST_F(RenderScene, OnDemandListIsBuiltWhenRead) {
    render->SetBuildOnDemand(true);
    SpriteRenderer& first = AddSprite("First", {0, 0, 0});
    Frame();
    EXPECT_EQ(Presented(*render), 0);
    ASSERT_EQ(render->lastDrawList().size(), 1u);
    EXPECT_EQ(render->lastDrawList()[0].source, &first);

    SpriteRenderer& second = AddSprite("Second", {0, 0, -1});
    Frame();
    ASSERT_EQ(render->lastDrawList().size(), 2u);
    EXPECT_EQ(render->lastDrawList()[1].source, &second);
    EXPECT_EQ(Presented(*render), 0);
}

}  // namespace
}  // namespace engine::test
