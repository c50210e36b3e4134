#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine::test {

// A started scene with a headless RenderSystem, a UiSystem and one UI layer covering a 1000x500 window
// (1 UI unit = 1 pixel unless a test adds a scaler).
struct UiFixture {
    Scene scene;
    RenderSystem& render = scene.AddSystem<RenderSystem>(FramePhase::Render);
    UiSystem& ui = scene.AddService<UiSystem>();
    SceneObject& root = scene.CreateObject("canvas");
    UiLayer& layer = root.AddComponent<UiLayer>();

    UiFixture() {
        render.SetScreenSize(1000, 500);
        scene.Start();
    }

    // A child rect with point anchors at `anchor`, the given size (UI units) and anchored position.
    UiRect& Child(SceneObject& parent, const std::string& name, Vec2 anchor = {0.5f, 0.5f},
                  Vec2 size = {100, 100}, Vec2 position = {0, 0}) {
        SceneObject& o = scene.CreateObject(name, &parent);
        auto& rect = o.AddComponent<UiRect>();
        rect.Place(anchor, size, position);
        return rect;
    }

    void Frame() { scene.Frame(1.0f / 60.0f); }

    // The items of the last frame submitted by `source`, in draw order.
    std::vector<DrawItem> ItemsOf(const void* source) const {
        std::vector<DrawItem> out;
        for (const DrawItem& item : render.lastDrawList().items()) {
            if (item.source == source)
                out.push_back(item);
        }
        return out;
    }
    // Position of the first item of `source` in the last frame's draw order, -1 when absent.
    int DrawIndexOf(const void* source) const {
        const auto& items = render.lastDrawList().items();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].source == source)
                return static_cast<int>(i);
        }
        return -1;
    }
};

// The screen rectangle a UI quad covers (corners top left .. bottom left).
inline Rect QuadRect(const DrawItem& item) {
    return {item.corners[0].x, item.corners[0].y, item.corners[2].x - item.corners[0].x,
            item.corners[2].y - item.corners[0].y};
}

}  // namespace engine::test
