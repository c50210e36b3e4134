/*
 * Owns a headless runtime and the gesture driver on top of it, and forwards every test helper to
 * one of the two. The hooks are kept as a member because both Build and State need them.
 */
#include "support/HeadlessApp.h"

#include <cmath>

namespace testsupport {

HeadlessApp::HeadlessApp(engine::GameHooks hooks, std::uint64_t seed,
                         const std::function<void(engine::AppOptions&)>& tweak)
    : _hooks(std::move(hooks)) {
    engine::AppOptions options;
    options.headless = true;
    options.seed = seed;
    options.dataDir = _dataDir.path().string();
    options.lang = "en";
    // Runs after the defaults, so it can override any of them, and before the runtime receives the
    // options.
    if (tweak)
        tweak(options);
    _runtime = std::make_unique<engine::Runtime>(options);
    _gestures = std::make_unique<engine::Gestures>(*_runtime);
    _runtime->Build(_hooks);
}

HeadlessApp::~HeadlessApp() {
    // The gestures were built on *_runtime, so they go before it.
    _gestures.reset();
    _runtime.reset();  // waits for the preferences write before the folder goes
}

void HeadlessApp::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        _runtime->StepFrame();
}

void HeadlessApp::Wait(float seconds) {
    // The small subtraction absorbs float error: 0.5 s is 30 frames, and a quotient of 30.00001
    // must not become 31.
    Step(static_cast<int>(std::ceil(seconds / engine::Runtime::kFrameSeconds - 1e-3f)));
}

void HeadlessApp::Press(float x, float y) {
    _gestures->Press({x, y});
}

void HeadlessApp::Move(float x, float y) {
    _gestures->Move({x, y});
}

void HeadlessApp::Release(float x, float y) {
    _gestures->Release({x, y});
}

void HeadlessApp::Tap(float x, float y) {
    _gestures->Tap({x, y});
}

void HeadlessApp::Drag(float x1, float y1, float x2, float y2, float seconds) {
    _gestures->Drag({x1, y1}, {x2, y2}, seconds);
}

void HeadlessApp::Resize(int width, int height) {
    _runtime->Resize(width, height);
    Step();
}

nlohmann::json HeadlessApp::State() {
    return _runtime->State(_hooks);
}

}  // namespace testsupport
