#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/system/DeviceInfo.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "engine/ui/UiSystem.h"
#include "ui/viewport/OrientationController.h"
#include "ui/viewport/ScreenHelper.h"
#include "ui/viewport/ViewportHandler.h"

namespace viewport_test {

using Orientation = ViewportHandler::OrientationEnum;

// Runs a function in its OnUpdate, to act inside a frame after the components created before it.
class UpdateHook : public engine::Component {
  public:
    std::function<void()> onUpdate;
    void OnUpdate() override {
        if (onUpdate)
            onUpdate();
    }
};

// What the viewport's two events delivered, with the frame each arrived in.
struct EventLog {
    std::vector<std::pair<std::int64_t, Orientation>> changes;
    std::vector<std::pair<std::int64_t, Orientation>> completions;
};

struct ScreenSetup {
    int width = 1080;
    int height = 1920;
    float dpi = engine::DeviceInfo::kDefaultDpi;
    std::optional<engine::DeviceKind> kindOverride;
    std::optional<engine::Rect> safeArea;  // window pixels, origin top left
};

// A real scene with the device facts, rendering, UI and tweens, and the viewport objects in the order
// the game creates them: the table camera with its viewport, the screen facts, the main UI layer and
// the orientation controller. Stepped in fixed 1/60 s frames.
class ViewportFixture : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void TearDown() override;

    // Builds the scene without starting it, so a test can add its own objects first.
    void Build(const ScreenSetup& setup = {});
    // Starts the scene and runs the first frame.
    void BuildAndStart(const ScreenSetup& setup = {});
    void Step(int frames = 1);
    std::int64_t frame() const { return scene->time().frameCount(); }
    // The desktop window changing size: the device facts, the renderer and the UI hear it.
    void Resize(int width, int height);
    // Records every orientation event from now on.
    void Listen();

    std::unique_ptr<engine::Scene> scene;
    engine::DeviceInfo* device = nullptr;
    engine::RenderSystem* render = nullptr;
    engine::UiSystem* ui = nullptr;
    engine::Camera* camera = nullptr;
    ViewportHandler* viewport = nullptr;
    ScreenHelper* screenHelper = nullptr;
    engine::UiRect* canvas = nullptr;
    engine::UiScaler* scaler = nullptr;
    OrientationController* orientation = nullptr;
    EventLog events;

  private:
    std::vector<engine::ScopedSubscription> _subscriptions;
};

}  // namespace viewport_test
