#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/AppOptions.h"
#include "engine/app/GameHooks.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

// A scene with every framework system installed, for the SDL window or headless. The desktop loop,
// the headless driver, the script driver, autoplay and the end-to-end test fixture all drive the game
// through this one object.
namespace engine {

class RenderSystem;
class IRenderBackend;
class UiSystem;
class TweenSystem;
class PhysicsWorld;
class InputSystem;
class AudioSystem;
class Preferences;
class DeviceInfo;
class Localization;
class HttpClient;
class MainThreadQueue;
class Reachability;
enum class Key;

class Runtime {
  public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // Where a window's renderer comes from: made by the constructor, or handed over later through
    // SetRenderBackend (the window's thread makes it while another thread builds the game).
    enum class Renderer { Made, Later };

    // With nativeWindow == nullptr (or options.headless) every backend is headless: nothing is drawn
    // to a window, nothing sounds, and Time's real clock is the simulated time, so a run is
    // deterministic with --seed. Otherwise nativeWindow is the SDL_Window* to draw into; with
    // Renderer::Later the runtime is a window's all the same (sounds, pictures made in the
    // background), but it draws nowhere until SetRenderBackend.
    // options.seed, when given, seeds the process-wide Random generators.
    explicit Runtime(const AppOptions& options, void* nativeWindow = nullptr,
                     Renderer renderer = Renderer::Made);
    ~Runtime();  // waits for the pending preferences write
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const AppOptions& options() const { return _options; }
    bool headless() const { return _headless; }
    Scene& scene() { return *_scene; }

    RenderSystem& render() { return *_render; }
    UiSystem& ui() { return *_ui; }
    TweenSystem& tweens() { return *_tweens; }
    PhysicsWorld& physics() { return *_physics; }
    InputSystem& input() { return *_input; }
    AudioSystem& audio() { return *_audio; }
    Preferences& preferences() { return *_preferences; }
    DeviceInfo& device() { return *_device; }
    Localization& localization() { return *_localization; }
    // Polled once per frame, before input; completions run there, on the main thread.
    HttpClient& http() { return *_http; }
    Reachability& reachability() { return *_reachability; }
    // Functions posted from any thread run on the main thread at the start of the next frame.
    MainThreadQueue& mainThread() { return *_mainThread; }
    // The folder preferences and other files live in (--data-dir or the platform's preference path).
    const std::string& dataDir() const { return _dataDir; }

    // Builds the game (hooks.buildScene, or the extra scene --scene names) and starts the scene.
    void Build(const GameHooks& hooks);
    // The window's renderer, from the next frame on (null keeps drawing nowhere, as when the SDL
    // renderer cannot be made).
    void SetRenderBackend(std::unique_ptr<IRenderBackend> backend);

    // One frame of dt seconds: the frame hook (the desktop loop pumps window events there), then the
    // scene's frame. Simulated time advances by dt.
    void StepFrame(float dt = kFrameSeconds);
    // Called at the start of every StepFrame (before the scene's frame); returns false to ask the run
    // to end (window closed).
    void SetFrameHook(std::function<bool()> hook) { _frameHook = std::move(hook); }
    double simulatedSeconds() const { return _simSeconds; }

    // Raw pointer input in window pixels (origin top left) and keys, queued for the next frame.
    void PointerDown(Vec2 px);
    void PointerMove(Vec2 px);
    void PointerUp(Vec2 px);
    void KeyDown(Key key);
    void KeyUp(Key key);

    // The window (the screen) now has this size. Sizes below 1 are clamped to 1.
    void Resize(int width, int height);
    // Asks for a new window size (script `resize`): a real window is resized through the resizer hook
    // the desktop program installs; the runtime takes the new size at once either way.
    void RequestWindowSize(int width, int height);
    void SetWindowResizer(std::function<void(int, int)> resizer) { _windowResizer = std::move(resizer); }
    int screenWidth() const { return _width; }
    int screenHeight() const { return _height; }
    // "landscape" when wider than tall, else "portrait".
    const char* orientation() const;

    // Application notices. Pause(true) and Quit() also wait for the pending preferences write.
    void Pause(bool paused);
    void Focus(bool focused);
    void Quit();
    // Real seconds a window loop may sleep, waking at once for input, before the next frame is due: 0
    // while something needs the coming frames (the last frame changed the picture, a tween runs, an
    // HTTP request or work handed over from other threads is pending, a routine waits for frames or
    // a condition); else the time to the next routine's wait, and never more than `longest`: what
    // else runs every frame (components' own timers, results polled from other threads) cannot say
    // when it is next due, so it is never kept waiting longer than that.
    double IdleSeconds(double longest) const;
    // Runs `seconds` of real time as the window runs without a script (the script command `live`),
    // through the hook the window sets; without one (headless) that many fixed frames.
    void RunLive(double seconds);
    void SetLiveRunner(std::function<void(double)> runner) { _liveRunner = std::move(runner); }

    bool quitRequested() const { return _quitRequested; }
    void RequestQuit() { _quitRequested = true; }

    // {"time","frame","screen":{"width","height","orientation"}} merged with hooks.stateJson.
    nlohmann::json State(const GameHooks& hooks);

    bool SaveScreenshot(const std::string& path);

  private:
    // The extra scene --scene chose, or null (no --scene, or a name the hooks do not know).
    const GameHooks::ExtraScene* ChosenScene(const GameHooks& hooks) const;

    void InstallSystems(void* nativeWindow, Renderer renderer);

    AppOptions _options;
    bool _headless;
    std::string _dataDir;
    std::unique_ptr<Scene> _scene;
    RenderSystem* _render = nullptr;
    UiSystem* _ui = nullptr;
    TweenSystem* _tweens = nullptr;
    PhysicsWorld* _physics = nullptr;
    InputSystem* _input = nullptr;
    AudioSystem* _audio = nullptr;
    Preferences* _preferences = nullptr;
    DeviceInfo* _device = nullptr;
    Localization* _localization = nullptr;
    HttpClient* _http = nullptr;
    MainThreadQueue* _mainThread = nullptr;
    Reachability* _reachability = nullptr;
    std::function<bool()> _frameHook;
    std::function<void(int, int)> _windowResizer;
    std::function<void(double)> _liveRunner;
    bool _lastFramePresented = true;
    double _simSeconds = 0;
    int _width;
    int _height;
    bool _quitRequested = false;
};

}  // namespace engine
