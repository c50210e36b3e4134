/*
 * Runs a headless engine runtime that tests advance by hand. The constructor makes a fresh data
 * folder and a runtime that uses it, and Start() builds the scene; after that, waiting, tapping
 * and key presses all advance frames through Step().
 */
#include "ui/helpers/HeadlessUiScene.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/app/AppOptions.h"
#include "engine/app/GameHooks.h"
#include "engine/ui/UiRect.h"

namespace popuptest {

HeadlessUiScene::HeadlessUiScene(int width, int height) {
    std::string pattern = (std::filesystem::temp_directory_path() / "popups-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary data folder");
    _dataDir = pattern;
    engine::AppOptions options;
    options.headless = true;
    options.seed = 7;
    options.width = width;
    options.height = height;
    options.dataDir = _dataDir.string();
    options.lang = "en";
    _runtime = std::make_unique<engine::Runtime>(options);
}

HeadlessUiScene::~HeadlessUiScene() {
    // The runtime is destroyed while its data folder still exists. The error_code overload then
    // keeps a failed removal from throwing out of the destructor.
    _runtime.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

void HeadlessUiScene::Start() {
    _runtime->Build({});
    Step();
}

void HeadlessUiScene::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        _runtime->StepFrame(kFrame);
}

void HeadlessUiScene::Wait(float seconds) {
    // The small subtraction stops float error from adding a frame: 0.1 s may divide to slightly
    // over 6, which ceil would turn into 7.
    Step(static_cast<int>(std::ceil(seconds / kFrame - 1e-3f)));
}

void HeadlessUiScene::Tap(engine::Vec2 px) {
    _runtime->PointerDown(px);
    Step();
    _runtime->PointerUp(px);
    Step();
}

void HeadlessUiScene::PressKey(engine::Key key) {
    _runtime->KeyDown(key);
    Step();
    _runtime->KeyUp(key);
}

engine::Vec2 HeadlessUiScene::Centre(const engine::UiRect& rect) {
    const engine::Rect r = rect.ScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}

}  // namespace popuptest
