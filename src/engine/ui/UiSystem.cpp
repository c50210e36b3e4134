/*
 * Shortens a window size to the widest layout shape for the scalers, and finds the UI object under
 * a point by asking the registered layers from the top down.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <tuple>

#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/UiLayer.h"

namespace engine {

Vec2 UiSystem::LayoutSizeOf(const Scene& scene) {
    return LayoutSizeFor(scene, WindowSizeOf(scene));
}

Vec2 UiSystem::LayoutSizeFor(const Scene& scene, Vec2 windowPx) {
    Vec2 size = windowPx;
    const auto* ui = scene.GetSystem<UiSystem>();
    const float widest = ui ? ui->widestLayoutAspect : 0;
    // With a limit of 2, 3000x1000 becomes 2000x1000 and 1000x3000 becomes 1000x2000. A limit of 0
    // leaves the size as it is.
    if (widest > 0 && size.x > size.y * widest)
        size.x = size.y * widest;
    else if (widest > 0 && size.y > size.x * widest)
        size.y = size.x * widest;
    return size;
}

void UiSystem::AddLayer(UiLayer& layer) {
    // Adding a layer twice keeps one entry, so one RemoveLayer is enough.
    if (std::find(_layers.begin(), _layers.end(), &layer) == _layers.end())
        _layers.push_back(&layer);
}

void UiSystem::RemoveLayer(UiLayer& layer) {
    std::erase(_layers, &layer);
}

SceneObject* UiSystem::Raycast(Vec2 windowPx) const {
    // Few layers: sort a copy top first rather than keep the list ordered as layers change keys.
    std::vector<UiLayer*> top = _layers;
    auto key = [](const UiLayer* l) {
        return std::make_tuple(SortingLayers::OrderOf(l->sortingLayer()), l->sortingOrder(),
                               l->enableSerial());
    };
    // Comparing with > puts the highest key first; the enable serial decides between layers of
    // equal order.
    std::sort(top.begin(), top.end(), [&](const UiLayer* a, const UiLayer* b) { return key(a) > key(b); });
    for (const UiLayer* layer : top) {
        if (SceneObject* hit = layer->Raycast(windowPx))
            return hit;
    }
    return nullptr;
}

}  // namespace engine
