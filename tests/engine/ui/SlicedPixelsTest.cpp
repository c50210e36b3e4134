// A nine-sliced image drawn by the SDL software renderer (the dummy video driver) at fractional
// scales and positions: its slices must meet without a gap, so the inside reads as the fill.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/sdl/SdlRenderBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiScaler.h"

using namespace engine;

namespace {

constexpr int kWidth = 200, kHeight = 120;

class SlicedPixels : public ::testing::Test {
  protected:
    void SetUp() override {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        window = SDL_CreateWindow("sliced test", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        if (!window)
            GTEST_SKIP() << "no window: " << SDL_GetError();
    }
    void TearDown() override {
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
};

// A 20x20 white square with a 6 pixel border on every side: every texel is white, so every pixel the
// slices cover is white and any other pixel is a gap onto the background.
SpriteRef WhiteSliced() {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::FromPixels(20, 20, std::vector<std::uint8_t>(20 * 20 * 4, 255));
    sprite->region = {0, 0, 20, 20};
    sprite->border = {6, 6, 6, 6};
    return sprite;
}

TEST_F(SlicedPixels, SlicesMeetWithoutAGapAtFractionalScales) {
    // Window pixels per UI unit (a reference height over the window's) and panel placements, so that
    // the inner slice edges fall on fractions of a pixel.
    struct Case {
        float referenceHeight;
        Vec2 size, position;
    };
    const Case cases[] = {
        {120, {101.3f, 70.7f}, {0.35f, -0.4f}},
        {170, {150.5f, 110.2f}, {3.3f, 1.7f}},
        {97, {77.7f, 51.1f}, {-2.45f, 0.6f}},
        {333, {301.9f, 211.3f}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        Scene scene;
        auto& render =
            scene.AddSystem<RenderSystem>(FramePhase::Render, CreateSdlRenderBackend(window, false));
        render.SetScreenSize(kWidth, kHeight);
        scene.AddService<UiSystem>();
        SceneObject& root = scene.CreateObject("canvas");
        root.AddComponent<UiLayer>();
        auto& scaler = root.AddComponent<UiScaler>();
        scaler.referenceResolution = {c.referenceHeight * kWidth / kHeight, c.referenceHeight};
        SceneObject& panel = scene.CreateObject("panel", &root);
        auto& rect = panel.AddComponent<UiRect>();
        rect.Place({0.5f, 0.5f}, c.size, c.position);
        panel.AddComponent<Image>().SetSprite(WhiteSliced());
        scene.Start();
        scene.Frame(1.0f / 60.0f);

        const std::string path = ::testing::TempDir() + "sliced_pixels.png";
        ASSERT_TRUE(render.SaveScreenshot(path));
        const auto shot = Texture::FromPng(path);
        std::remove(path.c_str());
        ASSERT_TRUE(shot);
        // The panel's extent in window pixels, one pixel in from each side (its edges may be partly
        // covered).
        const float scale = static_cast<float>(kHeight) / c.referenceHeight;
        const float cx = kWidth / 2.0f + c.position.x * scale, cy = kHeight / 2.0f - c.position.y * scale;
        const int x0 = static_cast<int>(cx - c.size.x * scale / 2) + 1;
        const int x1 = static_cast<int>(cx + c.size.x * scale / 2) - 1;
        const int y0 = static_cast<int>(cy - c.size.y * scale / 2) + 1;
        const int y1 = static_cast<int>(cy + c.size.y * scale / 2) - 1;
        int gaps = 0;
        std::string first;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const std::uint8_t* p =
                    shot->pixels().data() + (static_cast<std::size_t>(y) * kWidth + x) * 4;
                if (p[0] != 255 || p[1] != 255 || p[2] != 255) {
                    if (gaps++ == 0)
                        first = std::to_string(x) + "," + std::to_string(y);
                }
            }
        }
        EXPECT_EQ(gaps, 0) << "reference height " << c.referenceHeight << ": first gap at " << first;
    }
}

}  // namespace
