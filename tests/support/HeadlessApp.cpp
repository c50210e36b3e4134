#include "support/HeadlessApp.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace testsupport {
namespace {

std::filesystem::path MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "solitaire-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary data folder");
    return pattern;
}

}  // namespace

HeadlessApp::HeadlessApp(engine::GameHooks hooks, std::uint64_t seed,
                         const std::function<void(engine::AppOptions&)>& tweak)
    : _hooks(std::move(hooks)), _dataDir(MakeTempDir()) {
    engine::AppOptions options;
    options.headless = true;
    options.seed = seed;
    options.dataDir = _dataDir.string();
    options.lang = "en";
    if (tweak)
        tweak(options);
    _runtime = std::make_unique<engine::Runtime>(options);
    _runtime->Build(_hooks);
}

HeadlessApp::~HeadlessApp() {
    _runtime.reset();  // waits for the preferences write before the folder goes
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

void HeadlessApp::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        _runtime->StepFrame();
}

void HeadlessApp::Wait(float seconds) {
    Step(static_cast<int>(std::ceil(seconds / engine::Runtime::kFrameSeconds - 1e-3f)));
}

void HeadlessApp::Press(float x, float y) {
    _runtime->PointerDown({x, y});
    Step();
}

void HeadlessApp::Move(float x, float y) {
    _runtime->PointerMove({x, y});
    Step();
}

void HeadlessApp::Release(float x, float y) {
    _runtime->PointerUp({x, y});
    Step();
}

void HeadlessApp::Tap(float x, float y) {
    Press(x, y);
    Release(x, y);
}

void HeadlessApp::Drag(float x1, float y1, float x2, float y2, float seconds) {
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / engine::Runtime::kFrameSeconds)));
    Press(x1, y1);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    Release(x2, y2);
}

void HeadlessApp::Resize(int width, int height) {
    _runtime->Resize(width, height);
    Step();
}

nlohmann::json HeadlessApp::State() {
    return _runtime->State(_hooks);
}

}  // namespace testsupport
