#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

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
        EXPECT_TRUE(kept->pixelsReleased());  // the new pixels live in the renderer now

        // A texture dropped while the renderer lives frees its upload (checked by the sanitizers).
        b.SetSprite(nullptr);
        shortLived.reset();
        scene.Frame(1.0f / 60.0f);
    }
    // The renderer is gone; the surviving texture got its pixels back before it went, and its handle
    // must not touch it.
    ASSERT_NE(kept->backendHandle(), nullptr);
    EXPECT_FALSE(kept->pixelsReleased());
    EXPECT_EQ(kept->pixels(), std::vector<std::uint8_t>(64, 200));
    kept.reset();
}

// A 4x2 picture with straight alpha: opaque, half and barely transparent, and clear pixels.
std::vector<std::uint8_t> Translucent() {
    return {255, 0, 0,   255, 200, 100, 50, 128, 10,  20,  30,  1,  0, 0, 0, 0,
            0,   0, 255, 255, 90,  180, 45, 200, 255, 255, 255, 64, 1, 2, 3, 254};
}

TEST_F(SdlBackend, UploadedPixelsAreReleasedAndReadBackAsTheyWere) {
    for (const bool release : {true, false}) {
        SCOPED_TRACE(release ? "released" : "kept");
        Scene scene;
        auto& render =
            scene.AddSystem<RenderSystem>(FramePhase::Render, CreateSdlRenderBackend(window, false, release));
        render.SetScreenSize(64, 48);
        scene.CreateObject("Camera").AddComponent<Camera>().orthographicSize = 2.4f;
        auto texture = Texture::FromPixels(4, 2, Translucent());
        scene.CreateObject("A").AddComponent<SpriteRenderer>().SetSprite(MakeSprite(texture, 4));
        scene.Start();
        scene.Frame(1.0f / 60.0f);
        ASSERT_NE(texture->backendHandle(), nullptr);
        EXPECT_EQ(texture->pixelsReleased(), release);
        EXPECT_EQ(texture->cpuBytes(), release ? 0u : 32u);

        EXPECT_EQ(texture->pixels(), Translucent());  // read back pixel for pixel, alpha unmultiplied
        EXPECT_FALSE(texture->pixelsReleased());
        scene.Frame(1.0f / 60.0f);  // already uploaded: held from now on
        EXPECT_FALSE(texture->pixelsReleased());
    }
}

TEST_F(SdlBackend, ScreenshotsAreDrawnByTheRendererFromItsOwnTextures) {
    Scene scene;
    auto& render = scene.AddSystem<RenderSystem>(FramePhase::Render, CreateSdlRenderBackend(window, false));
    render.SetScreenSize(64, 48);
    auto& camera = scene.CreateObject("Camera").AddComponent<Camera>();
    camera.orthographicSize = 2.4f;  // 10 pixels per world unit
    camera.backgroundColor = Color(0, 0, 1);
    auto green = SolidTexture(20, 20, 0, 255, 0);
    scene.CreateObject("Green").AddComponent<SpriteRenderer>().SetSprite(MakeSprite(green, 10));
    scene.Start();
    scene.Frame(1.0f / 60.0f);
    ASSERT_TRUE(green->pixelsReleased());

    const std::string path = ::testing::TempDir() + "sdl_backend_screenshot.png";
    ASSERT_TRUE(render.SaveScreenshot(path));
    EXPECT_TRUE(green->pixelsReleased());  // drawn from the renderer's copy
    auto shot = Texture::FromPng(path);
    std::remove(path.c_str());
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 64);
    ASSERT_EQ(shot->height(), 48);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = shot->pixels().data() + (static_cast<std::size_t>(y) * 64 + x) * 4;
        return std::vector<int>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(32, 24), (std::vector<int>{0, 255, 0, 255}));  // the sprite, 20 pixels across the centre
    EXPECT_EQ(at(2, 2), (std::vector<int>{0, 0, 255, 255}));    // the background

    LogCapture log;
    EXPECT_FALSE(render.SaveScreenshot(::testing::TempDir() + "missing/dir/x.png"));
    EXPECT_EQ(log.lines().size(), 1u);
}

// The window's renderer may come after the scene was built and drawn nowhere: the first frame it gets
// is presented through it even though the picture did not change.
TEST_F(SdlBackend, ARendererHandedOverLaterPresentsTheNextFrame) {
    Scene scene;
    auto& render = scene.AddSystem<RenderSystem>(FramePhase::Render);
    render.SetScreenSize(64, 48);
    scene.CreateObject("Camera").AddComponent<Camera>().orthographicSize = 2.4f;
    auto texture = SolidTexture(4, 4, 255, 0, 0);
    scene.CreateObject("A").AddComponent<SpriteRenderer>().SetSprite(MakeSprite(texture, 4));
    scene.Start();
    scene.Frame(1.0f / 60.0f);
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(render.framesPresented(), 1);  // the unchanged second frame was not
    EXPECT_EQ(texture->backendHandle(), nullptr);

    render.SetBackend(CreateSdlRenderBackend(window, false));
    EXPECT_STREQ(render.backend().name(), "sdl");
    scene.Frame(1.0f / 60.0f);
    EXPECT_EQ(render.framesPresented(), 2);
    ASSERT_NE(texture->backendHandle(), nullptr);  // uploaded by the new renderer
    EXPECT_TRUE(texture->pixelsReleased());

    render.SetBackend(nullptr);  // back to drawing nowhere
    EXPECT_STREQ(render.backend().name(), "headless");
    EXPECT_FALSE(texture->pixelsReleased());  // given back by the renderer as it went
}

// When the program ends with the renderer, its close reads no picture back: nothing draws them again.
TEST_F(SdlBackend, ARendererTheProgramEndsWithGivesNoPixelsBackAsItCloses) {
    auto kept = SolidTexture(4, 4, 0, 0, 255);
    {
        Scene scene;
        auto& render =
            scene.AddSystem<RenderSystem>(FramePhase::Render, CreateSdlRenderBackend(window, false));
        render.SetScreenSize(64, 48);
        scene.CreateObject("Camera").AddComponent<Camera>().orthographicSize = 2.4f;
        scene.CreateObject("A").AddComponent<SpriteRenderer>().SetSprite(MakeSprite(kept, 4));
        scene.Start();
        scene.Frame(1.0f / 60.0f);
        ASSERT_TRUE(kept->pixelsReleased());
        render.backend().NothingDrawnAfterClose();
    }
    EXPECT_TRUE(kept->pixelsReleased());
    kept.reset();  // its handle must not touch the renderer that is gone (checked by the sanitizers)
}

TEST_F(SdlBackend, NoWindowGivesNoBackend) {
    LogCapture log;
    EXPECT_EQ(CreateSdlRenderBackend(nullptr), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace engine::test
