#include "engine/app/Runtime.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/app/GameHooks.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/LateAudioBackend.h"
#include "engine/audio/backends/headless/HeadlessAudioBackend.h"
#include "engine/audio/backends/sdl/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/backends/sdl/SdlRenderBackend.h"
#include "engine/system/DataFolder.h"
#include "engine/system/DeviceInfo.h"
#include "engine/system/Http.h"
#include "engine/system/Localization.h"
#include "engine/system/Preferences.h"
#include "engine/system/Random.h"
#include "engine/system/Reachability.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// The translation tables next to the program (Localization's own search), else the source tree's, for
// programs run from deeper inside the build tree than that search reaches (tests, benchmarks).
std::filesystem::path AssetRoot() {
    std::filesystem::path root = Localization::DefaultAssetRoot();
    std::error_code ec;
    if (std::filesystem::is_directory(root / "i18n", ec))
        return root;
    const std::filesystem::path source =
        std::filesystem::path(__FILE__).parent_path() / ".." / ".." / ".." / "assets";
    if (std::filesystem::is_directory(source / "i18n", ec))
        return source.lexically_normal();
    return root;
}

// Headless: the backend that counts time on `time` (the scene's game clock). Otherwise the SDL audio
// backend, opened on a thread of its own while the window's renderer and the scene are built; when no
// device opens, the headless one takes its place (one log line says so).
std::unique_ptr<IAudioBackend> PickAudioBackend(const Time& time, bool headless) {
    auto fallback = std::make_unique<HeadlessAudioBackend>(time);
    if (headless)
        return fallback;
    return std::make_unique<LateAudioBackend>(CreateSdlAudioBackendOnOwnThread, std::move(fallback));
}

}  // namespace

Runtime::Runtime(const AppOptions& options, void* nativeWindow, Renderer renderer)
    : _options(options),
      _headless(options.headless || nativeWindow == nullptr),
      _width(std::max(1, options.width)),
      _height(std::max(1, options.height)) {
    if (options.seed)
        Random::Seed(*options.seed);
    _scene = std::make_unique<Scene>();
    if (_headless) {
        // The real clock is the simulated one, so "real seconds" waits are as exact as game time.
        _scene->time().SetRealClock([this] { return _simSeconds; });
    }
    InstallSystems(nativeWindow, renderer);
}

Runtime::~Runtime() {
    if (_preferences)
        _preferences->Flush();
    _scene.reset();
}

void Runtime::InstallSystems(void* nativeWindow, Renderer renderer) {
    Scene& s = *_scene;
    // First, so the device opens while everything else is made.
    std::unique_ptr<IAudioBackend> audio = PickAudioBackend(s.time(), _headless);

    DataFolder folder(_options.dataDir);
    _dataDir = folder.path().string();
    _preferences = &s.AddService<Preferences>(folder.File(Preferences::kFileName));

    _device = &s.AddService<DeviceInfo>(_width, _height, _options.dpi.value_or(DeviceInfo::kDefaultDpi));
    if (_options.safeArea) {
        const SafeAreaOption& a = *_options.safeArea;
        _device->SetSafeArea(Rect{static_cast<float>(a.x), static_cast<float>(a.y),
                                  static_cast<float>(a.width), static_cast<float>(a.height)});
    }
    _device->SetKindOverride(_options.device);

    _localization = &s.AddService<Localization>(
        AssetRoot(), _options.lang.empty() ? Localization::SystemLanguage() : _options.lang);

    // --offline: no network is reachable, and no request leaves the machine.
    _reachability = &s.AddService<Reachability>(_options.offline);

    // Frame order inside the scene: physics, work from other threads, HTTP completions, input, updates,
    // routines, tweens, render.
    _physics = &s.AddSystem<PhysicsWorld>(FramePhase::Physics);
    _ui = &s.AddService<UiSystem>();
    _ui->SetWindowSize({static_cast<float>(_width), static_cast<float>(_height)});
    // Work handed over from other threads runs first, then the HTTP completions.
    _mainThread = &s.AddSystem<MainThreadQueue>(FramePhase::Input);
    _http = &s.AddSystem<HttpClient>(FramePhase::Input);
    _http->SetOffline(_options.offline);
    _input = &s.AddSystem<InputSystem>(FramePhase::Input);
    _tweens = &s.AddSystem<TweenSystem>(FramePhase::Tweens, s);
    // No backend means the headless one (also when the SDL renderer cannot be made; it logs why).
    const bool makeRenderer = !_headless && renderer == Renderer::Made;
    _render = &s.AddSystem<RenderSystem>(FramePhase::Render,
                                         makeRenderer ? CreateSdlRenderBackend(nativeWindow, true) : nullptr);
    _render->SetScreenSize(_width, _height);
    // Headless, nothing is shown: the draw list is only built for a screenshot or a test that reads it.
    _render->SetBuildOnDemand(_headless);
    _audio = &s.AddSystem<AudioSystem>(FramePhase::Render, std::move(audio));
}

const GameHooks::ExtraScene* Runtime::ChosenScene(const GameHooks& hooks) const {
    if (!_options.scene)
        return nullptr;
    auto it = hooks.scenes.find(*_options.scene);
    return it != hooks.scenes.end() ? &it->second : nullptr;
}

void Runtime::Build(const GameHooks& hooks) {
    const std::function<void(Runtime&)>* build = &hooks.buildScene;
    if (const GameHooks::ExtraScene* extra = ChosenScene(hooks))
        build = &extra->build;
    else if (_options.scene)
        Log::Error("no scene named " + *_options.scene);
    if (*build)
        (*build)(*this);
    _scene->Start();
}

void Runtime::SetRenderBackend(std::unique_ptr<IRenderBackend> backend) {
    _render->SetBackend(std::move(backend));
}

void Runtime::StepFrame(float dt) {
    if (_frameHook && !_frameHook()) {
        _quitRequested = true;
        return;
    }
    _simSeconds += static_cast<double>(dt);
    const std::int64_t presented = _render->framesPresented();
    _scene->Frame(dt);
    _lastFramePresented = _render->framesPresented() != presented;
}

double Runtime::IdleSeconds(double longest) const {
    if (_lastFramePresented || _tweens->AnyPlaying() || _http->pendingCount() > 0 ||
        _mainThread->PendingCount() > 0)
        return 0;
    const std::optional<double> routine = _scene->routines().SecondsToNextResume();
    return std::clamp(routine.value_or(longest), 0.0, longest);
}

void Runtime::RunLive(double seconds) {
    if (_liveRunner) {
        _liveRunner(seconds);
        return;
    }
    const int frames = static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-3));
    for (int i = 0; i < frames && !_quitRequested; ++i)
        StepFrame();
}

void Runtime::PointerDown(Vec2 px) {
    _input->PushPointerDown(px);
}
void Runtime::PointerMove(Vec2 px) {
    _input->PushPointerMove(px);
}
void Runtime::PointerUp(Vec2 px) {
    _input->PushPointerUp(px);
}
void Runtime::KeyDown(Key key) {
    _input->PushKeyDown(key);
}
void Runtime::KeyUp(Key key) {
    _input->PushKeyUp(key);
}

void Runtime::Resize(int width, int height) {
    // A minimised or collapsed window may report 0; the game always sees at least one pixel.
    _width = std::clamp(width, 1, 16384);
    _height = std::clamp(height, 1, 16384);
    _device->SetScreenSize(_width, _height);
    _render->SetScreenSize(_width, _height);
    _ui->SetWindowSize({static_cast<float>(_width), static_cast<float>(_height)});
}

void Runtime::RequestWindowSize(int width, int height) {
    if (_windowResizer)
        _windowResizer(width, height);
    Resize(width, height);
}

const char* Runtime::orientation() const {
    return _width > _height ? "landscape" : "portrait";
}

void Runtime::Pause(bool paused) {
    _scene->Pause(paused);
    _audio->SetPaused(paused);
    if (paused)
        _preferences->OnPause(true);
}

void Runtime::Focus(bool focused) {
    _scene->Focus(focused);
}

void Runtime::Quit() {
    _scene->Quit();
    _audio->BeginClose();  // the device closes while preferences are saved and the scene torn down
    _preferences->OnQuit();
}

nlohmann::json Runtime::State(const GameHooks& hooks) {
    nlohmann::json state = {
        {"time", _scene->time().time()},
        {"frame", _scene->time().frameCount()},
        {"screen", {{"width", _width}, {"height", _height}, {"orientation", orientation()}}},
    };
    const GameHooks::ExtraScene* chosen = ChosenScene(hooks);
    const auto& stateJson = chosen ? chosen->stateJson : hooks.stateJson;
    if (stateJson) {
        nlohmann::json extra = stateJson(*this);
        if (extra.is_object())
            state.update(extra);
        else if (!extra.is_null())
            Log::Warning("state: the game's state is not a JSON object; ignored");
    }
    return state;
}

bool Runtime::SaveScreenshot(const std::string& path) {
    return _render->SaveScreenshot(path);
}

}  // namespace engine
