#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/AppOptions.h"
#include "engine/app/GameHooks.h"
#include "engine/app/Gestures.h"
#include "engine/app/Runtime.h"
#include "support/TempDir.h"

// End-to-end harness: a headless Runtime with a fixed seed, a temporary data folder (removed when the
// fixture goes) and fixed 1/60 s frames. Pointer helpers take window pixels and go through the real
// InputSystem path, one frame per step, the way the script driver does it.
namespace testsupport {

class HeadlessApp {
  public:
    // tweak may change the options (size, device, ...) before the runtime is built.
    explicit HeadlessApp(engine::GameHooks hooks = {}, std::uint64_t seed = 12345,
                         const std::function<void(engine::AppOptions&)>& tweak = {});
    ~HeadlessApp();
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    engine::Runtime& runtime() { return *_runtime; }
    engine::Scene& scene() { return _runtime->scene(); }
    const engine::GameHooks& hooks() const { return _hooks; }
    const std::filesystem::path& dataDir() const { return _dataDir.path(); }
    // Gestures in window pixels on the real input path (what Press, Tap, Drag... use).
    engine::Gestures& gestures() { return *_gestures; }

    void Step(int frames = 1);
    void Wait(float seconds);  // whole frames of 1/60 s, rounded up
    void Press(float x, float y);
    void Move(float x, float y);
    void Release(float x, float y);
    void Tap(float x, float y);  // press, one frame, release, one frame
    // Press, a move every frame along the line for `seconds`, release.
    void Drag(float x1, float y1, float x2, float y2, float seconds = 0.25f);
    void Resize(int width, int height);
    nlohmann::json State();

  private:
    engine::GameHooks _hooks;
    TempDir _dataDir;
    std::unique_ptr<engine::Runtime> _runtime;
    std::unique_ptr<engine::Gestures> _gestures;
};

}  // namespace testsupport
