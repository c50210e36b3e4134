#pragma once

#include <filesystem>
#include <memory>

#include "engine/app/Runtime.h"
#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {
class UiRect;
}

// A headless runtime with every engine system, a temporary data folder and fixed 1/60 s frames, for the
// popup and helper tests. Objects made before Start() are created the way the game scene makes them.
namespace popuptest {

class HeadlessUiScene {
  public:
    static constexpr float kFrame = engine::Runtime::kFrameSeconds;

    explicit HeadlessUiScene(int width = 540, int height = 960);
    ~HeadlessUiScene();
    HeadlessUiScene(const HeadlessUiScene&) = delete;
    HeadlessUiScene& operator=(const HeadlessUiScene&) = delete;

    engine::Runtime& runtime() { return *_runtime; }
    engine::Scene& scene() { return _runtime->scene(); }
    double now() { return scene().time().time(); }

    void Start();  // starts the scene and runs its first frame
    void Step(int frames = 1);
    void Wait(float seconds);  // whole frames, rounded up
    // Press and release at a window point through the input system, one frame each.
    void Tap(engine::Vec2 px);
    // The key goes down for one frame, then up.
    void PressKey(engine::Key key);

    // The centre of a rect in window pixels.
    static engine::Vec2 Centre(const engine::UiRect& rect);

  private:
    std::filesystem::path _dataDir;
    std::unique_ptr<engine::Runtime> _runtime;
};

}  // namespace popuptest
