#include "engine/app/App.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <system_error>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/app/AppOptions.h"
#include "engine/app/Runtime.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/WindowStart.h"
#include "engine/app/backends/sdl/SdlWindow.h"
#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/system/AtomicFile.h"
#include "engine/system/DataFolder.h"

namespace engine {
namespace {

std::atomic<bool> g_stopSignal{false};

extern "C" void OnStopSignal(int) {
    g_stopSignal = true;
}

// Headless without a script or autoplay: fixed frames at about real speed until SIGINT/SIGTERM.
int RunHeadlessIdle(Runtime& rt) {
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    auto next = std::chrono::steady_clock::now();
    const auto frame = std::chrono::microseconds(16667);
    while (!g_stopSignal && !rt.quitRequested()) {
        rt.StepFrame();
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return 0;
}

// The window's frames: at the frame rate while anything changes; once nothing has changed for a few
// frames, the loop sleeps between frames until the next due routine, an input or window event, or at
// most kLongestIdleWait (see Runtime::IdleSeconds). The first change puts it back on the frame rate.
constexpr double kLongestIdleWait = 0.05;
constexpr int kQuietFramesBeforeWaiting = 6;

// Runs frames until the quit request or, with a limit, until that many seconds have passed.
void RunWindowFrames(Runtime& rt, SdlWindow& window, bool idleWait, std::optional<double> seconds) {
    const auto end = seconds ? std::chrono::steady_clock::now() + std::chrono::duration<double>(*seconds)
                             : std::chrono::steady_clock::time_point::max();
    int quietFrames = 0;
    double idle = 0;
    while (!rt.quitRequested() && std::chrono::steady_clock::now() < end) {
        const float dt = window.PaceFrame(rt.scene().time().targetFrameRate(),
                                          quietFrames >= kQuietFramesBeforeWaiting ? idle : 0);
        rt.StepFrame(dt);
        idle = idleWait ? rt.IdleSeconds(kLongestIdleWait) : 0;
        quietFrames = idle > 0 ? quietFrames + 1 : 0;
    }
}

int RunDesktopLoop(Runtime& rt, SdlWindow& window, bool idleWait) {
    RunWindowFrames(rt, window, idleWait, std::nullopt);
    return 0;
}

int RunScript(Runtime& rt, const GameHooks& hooks, const std::string& file) {
    ScriptDriver driver(rt, hooks, std::cout);
    if (file == "-")
        return driver.Run(std::cin);
    std::ifstream in(file);
    if (!in) {
        Log::Error("cannot open script " + file);
        return 2;
    }
    return driver.Run(in);
}

// Big blocks (pictures, sound samples, the software renderer's textures, search tables) get mappings of
// their own, given back to the system when freed. By default the C library raises that threshold after
// the first such block is freed, so later big blocks land in the heap, where freed memory stays with
// the process: start-up's drawing leaves its scratch pictures there. Small blocks are unaffected.
void KeepBigBlocksOutOfTheHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 64 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

int RunApp(int argc, char** argv, const GameHooks& hooks) {
    KeepBigBlocksOutOfTheHeap();
    const std::string program = argc > 0 && argv[0] ? argv[0] : "solitaire";
    AppOptionsResult parsed = ParseAppOptions(argc, argv);
    if (!parsed.ok) {
        std::cerr << program << ": " << parsed.error << "\n" << AppUsage(program);
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.help) {
        std::cout << AppUsage(program);
        return 0;
    }
    if (options.autoplay && !hooks.autoplay) {
        std::cerr << program << ": --autoplay is not available: this game has no autoplay\n";
        return 2;
    }
    if (options.scene && !hooks.scenes.contains(*options.scene)) {
        std::cerr << program << ": --scene: no scene named " << *options.scene << " (scenes:";
        for (const auto& [name, build] : hooks.scenes)
            std::cerr << " " << name;
        std::cerr << ")\n" << AppUsage(program);
        return 2;
    }
    if (options.script && *options.script != "-") {
        std::error_code ec;
        if (std::filesystem::is_directory(*options.script, ec)) {
            std::cerr << program << ": the script " << *options.script << " is a folder, not a file\n";
            return 2;
        }
        if (!std::ifstream(*options.script)) {
            std::cerr << program << ": cannot open script " << *options.script << "\n";
            return 2;
        }
    }

    // One data folder belongs to one running game: two would race each other for the same files.
    const DataFolder folder(options.dataDir);
    std::optional<DataFolderLock> lock;
    if (folder.ok()) {
        lock.emplace(folder.path());
        if (lock->status() == DataFolderLock::Status::InUse) {
            std::cerr << program << ": the data folder " << folder.path().string()
                      << " is in use by another running game\n";
            return 1;
        }
        if (lock->status() == DataFolderLock::Status::Held)
            RemoveLeftoverTempFiles(folder.path());
        else
            Log::Warning("DataFolder: " + lock->error() + "; running without the folder's lock");
    }
    AppOptions runOptions = options;
    runOptions.dataDir = folder.path().string();

    std::unique_ptr<SdlWindow> window;
    if (!options.headless) {
        std::string error;
        window = SdlWindow::Open(options.width, options.height, error);
        if (!window) {
            std::cerr << program << ": " << error << "\n";
            return 1;
        }
    }

    int status = 0;
    {
        bool live = false;  // a script's `live` runs the window's own frames, paced by the window loop
        std::unique_ptr<Runtime> game;
        if (window) {
            game = BuildBesideTheRenderer(runOptions, window->nativeHandle(), hooks);
        } else {
            game = std::make_unique<Runtime>(runOptions);
            game->Build(hooks);
        }
        Runtime& rt = *game;
        const bool paced = window && (options.script || options.autoplay);
        if (window) {
            rt.SetWindowResizer([&window](int w, int h) { window->SetSize(w, h); });
            rt.SetFrameHook([&rt, &window, paced, &live] {
                if (paced && !live)
                    window->PaceFrame(rt.scene().time().targetFrameRate());
                return window->PumpEvents(rt);
            });
            rt.SetLiveRunner([&rt, &window, &live, &options](double seconds) {
                live = true;
                RunWindowFrames(rt, *window, options.idleWait, seconds);
                live = false;
            });
        }
        if (options.autoplay)
            status = hooks.autoplay(rt, *options.autoplay);
        else if (options.script)
            status = RunScript(rt, hooks, *options.script);
        else if (window)
            status = RunDesktopLoop(rt, *window, options.idleWait);
        else
            status = RunHeadlessIdle(rt);
        rt.Quit();
        rt.render().backend().NothingDrawnAfterClose();  // the program ends with this run
    }
    window.reset();
    return status;
}

}  // namespace engine
