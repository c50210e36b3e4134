/*
 * Builds and drives the scene that the viewport tests share. Build creates services, systems and
 * objects without running them, the first Step starts the scene, and Resize and Listen then change
 * the window and record events. The raw pointers point into the scene, so they hold only until the
 * next Build or TearDown.
 */
#include "ViewportFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiLayer.h"

namespace viewport_test {

void ViewportFixture::TearDown() {
    // The subscriptions belong to events of the viewport, which lives in the scene, so they are
    // dropped while it still exists.
    _subscriptions.clear();
    scene.reset();
}

void ViewportFixture::Build(const ScreenSetup& setup) {
    // A test may call this again in a loop: the assignment destroys the previous scene. The event
    // log and the subscriptions are not reset, so the tests that call Listen build only once.
    scene = std::make_unique<engine::Scene>();
    engine::Scene& s = *scene;
    device = &s.AddService<engine::DeviceInfo>(setup.width, setup.height, setup.dpi);
    device->SetKindOverride(setup.kindOverride);
    device->SetSafeArea(setup.safeArea);
    ui = &s.AddService<engine::UiSystem>();
    s.AddSystem<engine::TweenSystem>(engine::FramePhase::Tweens, s);
    render = &s.AddSystem<engine::RenderSystem>(engine::FramePhase::Render);
    render->SetScreenSize(setup.width, setup.height);
    ui->SetWindowSize({static_cast<float>(setup.width), static_cast<float>(setup.height)});

    engine::SceneObject& cameraObject = s.CreateObject("TableCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<engine::Camera>();
    viewport = &cameraObject.AddComponent<ViewportHandler>();

    screenHelper = &s.CreateObject("ScreenHelper").AddComponent<ScreenHelper>();
    // The override goes to both DeviceInfo and ScreenHelper, so the two agree on the device kind.
    screenHelper->deviceKindOverride = setup.kindOverride;

    engine::SceneObject& canvasObject = s.CreateObject("MainCanvas");
    canvasObject.AddComponent<engine::UiLayer>();
    scaler = &canvasObject.AddComponent<engine::UiScaler>();
    scaler->referenceResolution = {1080, 1920};
    canvas = &canvasObject.AddComponent<engine::UiRect>();

    orientation = &s.CreateObject("OrientationController").AddComponent<OrientationController>();
    orientation->mainCanvas = canvas;
}

void ViewportFixture::BuildAndStart(const ScreenSetup& setup) {
    Build(setup);
    Step();
}

void ViewportFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        scene->Frame(kFrame);
}

void ViewportFixture::Resize(int width, int height) {
    // All three keep their own window size and must be given the same one. No frame runs here, so
    // a turn shows only after the next Step.
    device->SetScreenSize(width, height);
    render->SetScreenSize(width, height);
    ui->SetWindowSize({static_cast<float>(width), static_cast<float>(height)});
}

void ViewportFixture::Listen() {
    _subscriptions.push_back(viewport->OnOrientationChange.SubscribeScoped(
        [this](Orientation o) { events.changes.emplace_back(frame(), o); }));
    _subscriptions.push_back(viewport->OnOrientationChangeCompleted.SubscribeScoped(
        [this](Orientation o) { events.completions.emplace_back(frame(), o); }));
}

}  // namespace viewport_test
