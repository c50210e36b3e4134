/*
 * Builds a scene of three draggable squares and a button that counts its clicks, and reports their
 * state as JSON. DemoHooks hands out the two entry points: BuildScene creates the objects, and
 * StateJson later finds them by name, so the names in both must agree. A press on a square goes to
 * its Draggable, which turns the pointer into world coordinates through the main camera. A click
 * on the button goes to ClickCounter, whose count and label StateJson reads.
 */
#include "scene/demo/DemoScene.h"

#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/TriggerArea.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"

using namespace engine;

namespace demo {
namespace {

constexpr int kSquarePixels = 64;

// A white square with a grey rim; sprites tint it.
std::shared_ptr<Texture> SquareTexture() {
    std::vector<std::uint8_t> rgba(kSquarePixels * kSquarePixels * 4);
    for (int y = 0; y < kSquarePixels; ++y) {
        for (int x = 0; x < kSquarePixels; ++x) {
            // The rim is 3 pixels wide on each side: of 64 columns, 0 to 2 and 61 to 63 are grey,
            // and the rows likewise.
            const bool rim = x < 3 || y < 3 || x >= kSquarePixels - 3 || y >= kSquarePixels - 3;
            // Rows are packed without gaps at four bytes a pixel: x = 1, y = 2 starts at (2 * 64 +
            // 1) * 4 = 516.
            std::uint8_t* p = &rgba[(y * kSquarePixels + x) * 4];
            p[0] = p[1] = p[2] = rim ? 90 : 255;
            p[3] = 255;
        }
    }
    return Texture::FromPixels(kSquarePixels, kSquarePixels, std::move(rgba));
}

// Null without a render system or a main camera, so callers check the result before use.
Camera* MainCamera(Scene& scene) {
    auto* render = scene.GetSystem<RenderSystem>();
    return render ? render->mainCamera() : nullptr;
}

// Follows the pointer while it is held on the square, keeping the point where it was grabbed.
class Draggable : public Component {
  public:
    void OnMouseDown() override {
        // The offset from pointer to square stays fixed for the whole drag. A square at (1, 1)
        // grabbed at (1.2, 0.9) keeps (-0.2, 0.1), so moving the pointer to (2, 2) puts it at
        // (1.8, 2.1) instead of centring it on the pointer.
        _grab = transform().position() - PointerWorld();
        _dragging = true;
        Tweens::Scale(object(), Vec3{1.15f, 1.15f, 1}, 0.1f);
    }
    void OnMouseDrag() override {
        if (_dragging)
            transform().SetPosition(PointerWorld() + _grab);
    }
    void OnMouseUp() override {
        _dragging = false;
        Tweens::Scale(object(), Vec3::One(), 0.1f);
    }

  private:
    Vec3 PointerWorld() const {
        auto* input = scene().GetSystem<InputSystem>();
        Camera* camera = MainCamera(scene());
        // With no way to map the pointer, the square's own position stands in: a press then stores
        // a zero offset, and a drag leaves the square where it is.
        if (!input || !camera)
            return transform().position();
        const Vec2 px = input->pointerPosition();
        Vec3 world = camera->ScreenToWorld(Vec3{px.x, px.y, transform().position().z});
        // Using the square's own depth makes the z of _grab zero, so a drag moves it in x and y
        // only.
        world.z = transform().position().z;
        return world;
    }
    Vec3 _grab;
    bool _dragging = false;
};

// Counts the button's clicks and shows the count in the label.
class ClickCounter : public Component {
  public:
    Text* label = nullptr;
    Button* button = nullptr;
    int clicks = 0;

    void OnCreate() override {
        // Both pointers must be set before this runs; BuildScene assigns them right after adding
        // the component. The subscription is held as a member, so the captured this is not called
        // after the component is gone.
        _subscription = button->onClick.SubscribeScoped([this] {
            ++clicks;
            label->SetText("Tapped " + std::to_string(clicks) + (clicks == 1 ? " time" : " times"));
        });
    }

  private:
    ScopedSubscription _subscription;
};

void BuildScene(Runtime& rt) {
    Scene& scene = rt.scene();

    SceneObject& cameraObject = scene.CreateObject("Main Camera");
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 5;
    camera.backgroundColor = Color::Hex(0x1f6b3a);
    cameraObject.transform().SetLocalPosition({0, 0, -10});

    auto sprite = MakeSprite(SquareTexture(), kSquarePixels);  // one world unit per square
    const struct {
        const char* name;
        Color color;
        // Each next square lies 0.1 nearer the camera at z = -10, so squares dragged over each
        // other have distinct depths.
        Vec3 position;
    } squares[] = {
        {"Red", Color::Hex(0xd94040), {-1.5f, 1, 0}},
        {"Gold", Color::Hex(0xe0b030), {0, 1, -0.1f}},
        {"Blue", Color::Hex(0x4070d9), {1.5f, 1, -0.2f}},
    };
    for (const auto& s : squares) {
        SceneObject& o = scene.CreateObject(s.name);
        o.transform().SetLocalPosition(s.position);
        auto& renderer = o.AddComponent<SpriteRenderer>();
        // One sprite serves all the squares, so the colour is set on the renderer.
        renderer.SetSprite(sprite);
        renderer.SetColor(s.color);
        auto& area = o.AddComponent<TriggerArea>();
        area.size = {1, 1};
        o.AddComponent<Draggable>();
    }

    SceneObject& ui = scene.CreateObject("UI");
    ui.AddComponent<UiLayer>().SetSortingOrder(100);
    auto& scaler = ui.AddComponent<UiScaler>();
    scaler.referenceResolution = {540, 960};
    scaler.matchWidthOrHeight = 0.5f;

    SceneObject& title = scene.CreateObject("Title", &ui);
    title.AddComponent<UiRect>().Place({0.5f, 1}, {500, 60}, {0, -60});
    auto& titleText = title.AddComponent<Text>("Drag the squares");
    titleText.SetFontSize(32);

    SceneObject& buttonObject = scene.CreateObject("Button", &ui);
    buttonObject.AddComponent<UiRect>().Place({0.5f, 0}, {320, 90}, {0, 160});
    buttonObject.AddComponent<Image>().SetColor(Color::Hex(0x2d5fa8));
    auto& button = buttonObject.AddComponent<Button>();

    SceneObject& labelObject = scene.CreateObject("Label", &buttonObject);
    labelObject.AddComponent<UiRect>();  // fills the button
    auto& label = labelObject.AddComponent<Text>("Tap me");
    label.SetFontSize(30);

    auto& counter = scene.CreateObject("Demo").AddComponent<ClickCounter>();
    counter.label = &label;
    counter.button = &button;
}

nlohmann::json StateJson(Runtime& rt) {
    Scene& scene = rt.scene();
    nlohmann::json sprites = nlohmann::json::array();
    Camera* camera = MainCamera(scene);
    for (const char* name : {"Red", "Gold", "Blue"}) {
        SceneObject* o = scene.Find(name);
        // A square that isn't found is left out of the list, and without a camera the list stays
        // empty, since there are no screen coordinates to give.
        if (!o || !camera)
            continue;
        const Vec3 px = camera->WorldToScreen(o->transform().position());
        sprites.push_back({{"name", name}, {"x", px.x}, {"y", px.y}});
    }
    nlohmann::json demo = {{"sprites", sprites}};
    // The counter's own pointers lead to the button and the label, so only the "Demo" object is
    // looked up; without it the "button" entry is absent.
    if (SceneObject* d = scene.Find("Demo")) {
        auto* counter = d->GetComponent<ClickCounter>();
        const Rect r = counter->button->object().GetComponent<UiRect>()->ScreenRect();
        demo["button"] = {{"x", r.Center().x},
                          {"y", r.Center().y},
                          {"label", counter->label->text()},
                          {"clicks", counter->clicks}};
    }
    return {{"demo", demo}};
}

}  // namespace

GameHooks DemoHooks() {
    GameHooks hooks;
    hooks.buildScene = BuildScene;
    hooks.stateJson = StateJson;
    return hooks;
}

}  // namespace demo
