#include "engine/app/App.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <iostream>
#include <thread>

#include "engine/app/AppOptions.h"
#include "engine/app/Runtime.h"
#include "engine/app/ScriptDriver.h"
#include "engine/app/SdlWindow.h"
#include "engine/core/Log.h"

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

int RunDesktopLoop(Runtime& rt, SdlWindow& window) {
    while (!rt.quitRequested()) {
        const float dt = window.PaceFrame(rt.scene().time().targetFrameRate());
        rt.StepFrame(dt);
    }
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

}  // namespace

int RunApp(int argc, char** argv, const GameHooks& hooks) {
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
    if (options.script && *options.script != "-" && !std::ifstream(*options.script)) {
        std::cerr << program << ": cannot open script " << *options.script << "\n";
        return 2;
    }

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
        Runtime rt(options, window ? window->nativeHandle() : nullptr);
        const bool paced = window && (options.script || options.autoplay);
        if (window) {
            rt.SetWindowResizer([&window](int w, int h) { window->SetSize(w, h); });
            rt.SetFrameHook([&rt, &window, paced] {
                if (paced)
                    window->PaceFrame(rt.scene().time().targetFrameRate());
                return window->PumpEvents(rt);
            });
        }
        rt.Build(hooks);
        if (options.autoplay)
            status = hooks.autoplay(rt, *options.autoplay);
        else if (options.script)
            status = RunScript(rt, hooks, *options.script);
        else if (window)
            status = RunDesktopLoop(rt, *window);
        else
            status = RunHeadlessIdle(rt);
        rt.Quit();
    }
    window.reset();
    return status;
}

}  // namespace engine
