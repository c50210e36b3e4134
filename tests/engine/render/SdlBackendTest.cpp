#include <gtest/gtest.h>

#include <SDL.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/backends/sdl/SdlRenderBackend.h"

namespace engine::test {
namespace {

// Runs the SDL backend on a window of the dummy video driver (software renderer, no display).
class SdlBackend : public ::testing::Test {
  protected:
    void SetUp() override {
        // The dummy driver unless the environment names another.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_DEFAULT);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        window = SDL_CreateWindow("render test", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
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

TEST_F(SdlBackend, UploadsOncePerVersionAndOutlivesOrIsOutlivedByTextures) {
    auto kept = SolidTexture(4, 4, 255, 0, 0);
    {
        Scene scene;
        auto backend = CreateSdlRenderBackend(window, false);
        ASSERT_TRUE(backend);
        EXPECT_STREQ(backend->name(), "sdl");
        auto& render = scene.AddSystem<RenderSystem>(FramePhase::Render, std::move(backend));
        render.SetScreenSize(64, 48);
        scene.CreateObject("Camera").AddComponent<Camera>().orthographicSize = 2.4f;
        auto& a = scene.CreateObject("A").AddComponent<SpriteRenderer>();
        a.SetSprite(MakeSprite(kept, 4));
        auto shortLived = SolidTexture(4, 4, 0, 255, 0);
        auto& b = scene.CreateObject("B").AddComponent<SpriteRenderer>();
        b.SetSprite(MakeSprite(shortLived, 4));
        scene.Start();
        scene.Frame(1.0f / 60.0f);

        TextureHandle* handle = kept->backendHandle();
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->version, kept->version());
        scene.Frame(1.0f / 60.0f);
        EXPECT_EQ(kept->backendHandle(), handle);  // cached, not uploaded again

        kept->SetPixels(4, 4, std::vector<std::uint8_t>(64, 200));
        scene.Frame(1.0f / 60.0f);
        ASSERT_NE(kept->backendHandle(), nullptr);
        EXPECT_EQ(kept->backendHandle()->version, kept->version());

        // A texture dropped while the renderer lives frees its upload (checked by the sanitizers).
        b.SetSprite(nullptr);
        shortLived.reset();
        scene.Frame(1.0f / 60.0f);
    }
    // The renderer is gone; the surviving texture's handle must not touch it.
    ASSERT_NE(kept->backendHandle(), nullptr);
    kept.reset();
}

TEST_F(SdlBackend, NoWindowGivesNoBackend) {
    LogCapture log;
    EXPECT_EQ(CreateSdlRenderBackend(nullptr), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine::test
