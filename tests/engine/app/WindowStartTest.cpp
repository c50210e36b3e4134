// A window's game built on a helper thread while the window's thread makes the renderer, on SDL's
// offscreen video driver: the build sees a window's runtime, the renderer it is handed draws the same
// picture as a runtime that made its renderer itself, and a failing build reaches the caller.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "OffscreenWindowDrivers.h"
#include "engine/app/GameHooks.h"
#include "engine/app/Runtime.h"
#include "engine/app/WindowStart.h"
#include "engine/app/backends/sdl/SdlWindow.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;

// Four coloured quarters, so a picture drawn wrong or not at all shows.
std::shared_ptr<Texture> Quarters() {
    std::vector<std::uint8_t> px(8 * 8 * 4);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            std::uint8_t* p = &px[static_cast<std::size_t>(y * 8 + x) * 4];
            p[0] = x < 4 ? 230 : 20;
            p[1] = y < 4 ? 200 : 40;
            p[2] = (x < 4) == (y < 4) ? 60 : 250;
            p[3] = 255;
        }
    }
    return Texture::FromPixels(8, 8, std::move(px));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowStartTest : public testing::Test {
  protected:
    void SetUp() override {
        UseOffscreenWindowDrivers();
        std::string error;
        window = SdlWindow::Open(kWidth, kHeight, error);
        ASSERT_NE(window, nullptr) << error;
        std::string dir = (std::filesystem::temp_directory_path() / "solitaire-start-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        dataDir = dir;
        options.width = kWidth;
        options.height = kHeight;
        options.dataDir = dataDir.string();
        options.lang = "en";
        hooks.buildScene = [this](Runtime& rt) {
            seen.thread = std::this_thread::get_id();
            seen.headless = rt.headless();
            seen.backend = rt.render().backend().name();
            rt.scene().CreateObject("Camera").AddComponent<Camera>().orthographicSize = 2.4f;
            rt.scene().CreateObject("Picture").AddComponent<SpriteRenderer>().SetSprite(
                MakeSprite(picture, 4));
        };
    }
    void TearDown() override {
        window.reset();
        UseTestEnvironmentDrivers();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    // One frame of `rt`, then its screenshot's bytes.
    std::string FirstFrame(Runtime& rt, const char* name) {
        rt.StepFrame();
        EXPECT_EQ(rt.render().framesPresented(), 1);
        const std::filesystem::path shot = dataDir / name;
        EXPECT_TRUE(rt.SaveScreenshot(shot.string()));
        return ReadFile(shot);
    }

    struct Seen {
        std::thread::id thread;
        bool headless = true;
        std::string backend;
    };

    std::unique_ptr<SdlWindow> window;
    std::filesystem::path dataDir;
    AppOptions options;
    GameHooks hooks;
    std::shared_ptr<Texture> picture = Quarters();
    Seen seen;
};

TEST_F(WindowStartTest, TheBuildRunsBesideTheRendererAndItsFirstFrameIsTheUsualOne) {
    std::string usual;
    {
        Runtime rt(options, window->nativeHandle());
        rt.Build(hooks);
        EXPECT_EQ(seen.thread, std::this_thread::get_id());
        EXPECT_EQ(seen.backend, "sdl");
        usual = FirstFrame(rt, "usual.png");
    }
    seen = {};
    std::unique_ptr<Runtime> rt = BuildBesideTheRenderer(options, window->nativeHandle(), hooks);
    ASSERT_NE(rt, nullptr);
    // Built on another thread, as a window's game (not a headless one), before its renderer came.
    EXPECT_NE(seen.thread, std::this_thread::get_id());
    EXPECT_FALSE(seen.headless);
    EXPECT_EQ(seen.backend, "headless");
    EXPECT_FALSE(rt->headless());
    EXPECT_STREQ(rt->render().backend().name(), "sdl");
    const std::string beside = FirstFrame(*rt, "beside.png");
    ASSERT_FALSE(usual.empty());
    EXPECT_EQ(beside, usual);
}

TEST_F(WindowStartTest, ABuildThatFailsReachesTheCallerAndLeavesTheWindowUsable) {
    hooks.buildScene = [](Runtime&) { throw std::runtime_error("no scene today"); };
    EXPECT_THROW(BuildBesideTheRenderer(options, window->nativeHandle(), hooks), std::runtime_error);
    // The window is still usable: a runtime made after it draws.
    Runtime rt(options, window->nativeHandle());
    rt.StepFrame();
    EXPECT_EQ(rt.render().framesPresented(), 1);
}

}  // namespace
}  // namespace engine
