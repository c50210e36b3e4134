#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriggerArea.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

// Writes "<object> <hook>" for every pointer hook it receives into a shared journal, and the last
// pointer event.
class PointerJournal : public Component {
  public:
    explicit PointerJournal(std::vector<std::string>& journal) : _journal(journal) {}
    PointerEvent last;
    void OnPointerDown(const PointerEvent& e) override { Note("PointerDown", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("PointerUp", e); }
    void OnPointerDrag(const PointerEvent& e) override { Note("PointerDrag", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("PointerClick", e); }
    void OnMouseDown() override { Note("MouseDown"); }
    void OnMouseDrag() override { Note("MouseDrag"); }
    void OnMouseUp() override { Note("MouseUp"); }

  private:
    void Note(const char* hook, const PointerEvent& e) {
        last = e;
        Note(hook);
    }
    void Note(const char* hook) { _journal.push_back(object().name() + " " + hook); }
    std::vector<std::string>& _journal;
};

// A started scene with every system the input routes through: a 200x100 window, a camera of size 5
// at the origin (10 pixels per world unit), and one UI layer covering the window (1 UI unit = 1 px).
struct InputFixture {
    Scene scene;
    PhysicsWorld& physics = scene.AddSystem<PhysicsWorld>(FramePhase::Physics);
    InputSystem& input = scene.AddSystem<InputSystem>(FramePhase::Input);
    RenderSystem& render = scene.AddSystem<RenderSystem>(FramePhase::Render);
    UiSystem& ui = scene.AddService<UiSystem>();
    SceneObject& cameraObject = scene.CreateObject("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    SceneObject& canvas = scene.CreateObject("Canvas");
    UiLayer& layer = canvas.AddComponent<UiLayer>();
    std::vector<std::string> journal;

    InputFixture() {
        render.SetScreenSize(200, 100);
        scene.Start();
    }

    // A 2x2 world area at `position`, optionally drawn by a SpriteRenderer.
    SceneObject& WorldArea(const std::string& name, Vec3 position, bool drawn = true) {
        SceneObject& o = scene.CreateObject(name);
        o.transform().SetLocalPosition(position);
        o.AddComponent<TriggerArea>().size = {2, 2};
        if (drawn)
            o.AddComponent<SpriteRenderer>();
        o.AddComponent<PointerJournal>(journal);
        return o;
    }
    // A UI image of `size` pixels centred at the window point `centre`.
    SceneObject& UiElement(const std::string& name, Vec2 centre, Vec2 size = {40, 40}) {
        SceneObject& o = scene.CreateObject(name, &canvas);
        // Point anchors at the bottom left: the anchored position is measured up from the bottom.
        o.AddComponent<UiRect>().Place({0, 0}, size, {centre.x, 100 - centre.y});
        o.AddComponent<Image>();
        o.AddComponent<PointerJournal>(journal);
        return o;
    }
    Vec2 ScreenOf(Vec3 world) const { return camera.WorldToScreen(world).xy(); }
    void Frame() { scene.Frame(1.0f / 60.0f); }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(journal);
        return out;
    }
};

using Lines = std::vector<std::string>;

}  // namespace engine::test
