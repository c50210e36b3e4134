// The desktop window's event path on SDL's offscreen video driver: the events a window manager sends
// when the player minimises, restores, shrinks or closes the window reach the runtime as pause,
// resize and quit, and frames keep rendering through all of it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "OffscreenWindowDrivers.h"
#include "engine/app/GameHooks.h"
#include "engine/app/Runtime.h"
#include "engine/app/backends/sdl/SdlWindow.h"
#include "engine/core/Component.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Records the application notices the scene hands to components.
class NoticeRecorder : public Component {
  public:
    std::vector<std::string>* notices = nullptr;
    void OnPause(bool paused) override { notices->push_back(paused ? "pause" : "resume"); }
    void OnFocus(bool focused) override { notices->push_back(focused ? "focus" : "blur"); }
};

class RoutineHost : public Component {};

class SdlWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        UseOffscreenWindowDrivers();
        std::string error;
        window = SdlWindow::Open(320, 200, error);
        ASSERT_NE(window, nullptr) << error;
        std::string dir = (std::filesystem::temp_directory_path() / "solitaire-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(dir.data()), nullptr);
        dataDir = dir;
        AppOptions options;
        options.width = 320;
        options.height = 200;
        options.dataDir = dataDir.string();
        options.lang = "en";
        runtime = std::make_unique<Runtime>(options, window->nativeHandle());
        GameHooks hooks;
        hooks.buildScene = [this](Runtime& rt) {
            rt.scene().CreateObject("recorder").AddComponent<NoticeRecorder>().notices = &notices;
        };
        runtime->Build(hooks);
    }
    void TearDown() override {
        runtime.reset();
        window.reset();
        UseTestEnvironmentDrivers();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir, ignored);
    }

    void Push(Uint8 windowEvent, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = windowEvent;
        e.window.windowID = SDL_GetWindowID(static_cast<SDL_Window*>(window->nativeHandle()));
        e.window.data1 = data1;
        e.window.data2 = data2;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // Hands the pending events to the runtime, then runs a few frames that render into the window.
    bool PumpAndRender(int frames = 3) {
        const bool open = window->PumpEvents(*runtime);
        for (int i = 0; i < frames; ++i)
            runtime->StepFrame();
        return open;
    }

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Runtime> runtime;
    std::filesystem::path dataDir;
    std::vector<std::string> notices;
};

TEST_F(SdlWindowTest, MinimiseIsOnePauseAndRestoreOneResume) {
    PumpAndRender();
    notices.clear();  // the window may report its first focus at start
    Push(SDL_WINDOWEVENT_MINIMIZED);
    Push(SDL_WINDOWEVENT_MINIMIZED);  // a repeated notice while minimised pauses nothing more
    Push(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0);
    EXPECT_TRUE(PumpAndRender());
    EXPECT_EQ(notices, (std::vector<std::string>{"pause"}));
    EXPECT_EQ(runtime->screenWidth(), 1);  // a collapsed window is one pixel to the game, never zero
    EXPECT_EQ(runtime->screenHeight(), 1);

    Push(SDL_WINDOWEVENT_RESTORED);
    Push(SDL_WINDOWEVENT_SIZE_CHANGED, 320, 200);
    Push(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(PumpAndRender());
    EXPECT_EQ(notices, (std::vector<std::string>{"pause", "resume"}));
    EXPECT_EQ(runtime->screenWidth(), 320);
}

TEST_F(SdlWindowTest, ShrunkToOnePixelItKeepsRenderingAndTakesScreenshots) {
    window->SetSize(1, 1);
    Push(SDL_WINDOWEVENT_SIZE_CHANGED, 1, 1);
    EXPECT_TRUE(PumpAndRender(10));
    EXPECT_EQ(runtime->screenWidth(), 1);
    EXPECT_STREQ(runtime->orientation(), "portrait");
    const auto shot = dataDir / "tiny.png";
    ASSERT_TRUE(runtime->SaveScreenshot(shot.string()));
    EXPECT_GT(std::filesystem::file_size(shot), 8u);

    Push(SDL_WINDOWEVENT_SIZE_CHANGED, 500, 300);
    EXPECT_TRUE(PumpAndRender());
    EXPECT_STREQ(runtime->orientation(), "landscape");
}

TEST_F(SdlWindowTest, FocusNoticesFollowTheWindowAndClosingEndsTheRun) {
    PumpAndRender();
    notices.clear();
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    Push(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(PumpAndRender());
    EXPECT_EQ(notices, (std::vector<std::string>{"blur", "focus"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    EXPECT_FALSE(window->PumpEvents(*runtime));
    EXPECT_TRUE(runtime->quitRequested());
}

// Between changes the window loop may sleep: a frame that changed the picture, a running tween, a
// routine about to go on or work handed over from another thread keep it on the frame rate; input ends
// a sleep at once (and is still handed to the game), and the time slept passes in the game.
TEST_F(SdlWindowTest, IdleWaitsEndForInputAndTheirTimePassesInTheGame) {
    PumpAndRender();
    EXPECT_EQ(runtime->IdleSeconds(0.5), 0.5);  // nothing changes: as long as allowed
    runtime->render().RequestPresent();
    runtime->StepFrame();
    EXPECT_EQ(runtime->IdleSeconds(0.5), 0.0);  // the picture just changed
    runtime->StepFrame();
    EXPECT_EQ(runtime->IdleSeconds(0.5), 0.5);

    runtime->mainThread().Post([] {});
    EXPECT_EQ(runtime->IdleSeconds(0.5), 0.0);
    runtime->StepFrame();
    EXPECT_EQ(runtime->IdleSeconds(0.5), 0.5);

    SceneObject& mover = runtime->scene().CreateObject("mover");
    Tweens::MoveLocal(mover, {1, 0, 0}, 0.05f);
    EXPECT_EQ(runtime->IdleSeconds(0.5), 0.0);
    PumpAndRender(5);
    EXPECT_EQ(runtime->IdleSeconds(0.5), 0.5);
    Tween spin = Tweens::MoveLocal(mover, {2, 0, 0}, 1.0f).SetLoops(-1);
    spin.Pause();  // a paused tween (a spinner kept for later) moves nothing
    EXPECT_EQ(runtime->IdleSeconds(0.5), 0.5);
    spin.Play();
    EXPECT_EQ(runtime->IdleSeconds(0.5), 0.0);
    spin.Kill();

    auto& host = runtime->scene().CreateObject("host").AddComponent<RoutineHost>();
    host.StartRoutine([]() -> Routine { co_await WaitSeconds(0.2f); }());
    EXPECT_NEAR(runtime->IdleSeconds(0.5), 0.2, 1e-3);
    EXPECT_EQ(runtime->IdleSeconds(0.1), 0.1);

    // The desktop's own events for a new window may come a little later: they are handled first, so
    // the sleep below waits for nothing but its time.
    SDL_Delay(100);
    window->PumpEvents(*runtime);
    window->PaceFrame(60);
    const double before = runtime->scene().time().time();
    const float slept = window->PaceFrame(60, 0.3);
    EXPECT_GE(slept, 0.29f);  // not cut to the longest frame a stall may take
    runtime->StepFrame(slept);
    EXPECT_NEAR(runtime->scene().time().time() - before, slept, 1e-6);

    notices.clear();
    Push(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_LT(window->PaceFrame(60, 30.0), 10.0f);  // woken by the event, long before the 30 s
    EXPECT_TRUE(PumpAndRender(1));
    EXPECT_EQ(notices, (std::vector<std::string>{"blur"}));
}

}  // namespace
}  // namespace engine
