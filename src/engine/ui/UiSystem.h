#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

class UiLayer;

// Knows the UI layers that are on and answers which UI element a window point hits. The input system
// asks Raycast first on every press and delivers the pointer hooks (OnPointerDown/Up/Click) to the
// components of the object it returns.
class UiSystem : public SceneSystem {
  public:
    // The topmost raycast target under the point (window pixels, origin top left): layers from the top
    // (sorting layer, then sorting order, then the later switched on), and within a layer the element
    // drawn last first. Inactive objects, disabled graphics, graphics that are not raycast targets and
    // subtrees under a GroupOpacity that does not block raycasts are passed over. Null when nothing
    // is hit.
    SceneObject* Raycast(Vec2 windowPx) const;

    // The window size used when the scene has no RenderSystem (tests, tools).
    void SetWindowSize(Vec2 windowPx) { _windowSize = windowPx; }
    Vec2 windowSize() const { return _windowSize; }
    // The window size UI in this scene lays out against: the RenderSystem's screen, else the
    // UiSystem's own setting, else zero.
    static Vec2 WindowSizeOf(const Scene& scene) {  // in line: every kept layout's check asks
        if (const auto* render = scene.GetSystem<RenderSystem>())
            return {static_cast<float>(render->screenWidth()), static_cast<float>(render->screenHeight())};
        if (const auto* ui = scene.GetSystem<UiSystem>())
            return ui->windowSize();
        return {0, 0};
    }

    // The longest shape the UI is laid out for (long side over short side; 0: no limit). A longer
    // window scales every layer as the part of it of that shape would (its short side kept), so
    // nothing laid out for that shape is cut off across the short side; the layers reach along the
    // long side to the window's edges.
    float widestLayoutAspect = 0;
    // The window size the scalers of this scene scale for: WindowSizeOf, shortened along its long
    // side to the widest layout shape.
    static Vec2 LayoutSizeOf(const Scene& scene);
    // The same for the scene's window size given.
    static Vec2 LayoutSizeFor(const Scene& scene, Vec2 windowPx);

    // Layers register themselves while they are on.
    void AddLayer(UiLayer& layer);
    void RemoveLayer(UiLayer& layer);
    const std::vector<UiLayer*>& layers() const { return _layers; }
    std::uint64_t NextSerial() { return ++_serial; }

  private:
    std::vector<UiLayer*> _layers;
    Vec2 _windowSize{0, 0};
    std::uint64_t _serial = 0;
};

}  // namespace engine
