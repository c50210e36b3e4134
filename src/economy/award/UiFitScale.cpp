/*
 * Shrinks an object until its UI rectangle fits a set fraction of its parent, without ever
 * enlarging it.
 */
#include "economy/award/UiFitScale.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

float UiFitScale::FitFor(engine::Vec2 size, engine::Vec2 parentSize, engine::Vec2 maxFraction) {
    float scale = 1;
    if (size.x > 0 && parentSize.x > 0)
        scale = std::min(scale, parentSize.x * maxFraction.x / size.x);
    if (size.y > 0 && parentSize.y > 0)
        scale = std::min(scale, parentSize.y * maxFraction.y / size.y);
    return std::max(scale, 0.01f);
}

void UiFitScale::Apply() {
    engine::UiRect* own = rect ? rect : object().GetComponent<engine::UiRect>();
    if (!own)
        return;
    const engine::UiRect* parent = own->parentRect();
    const engine::Vec2 parentSize = parent ? parent->size() : engine::Vec2{0, 0};
    const float s = FitFor(own->size(), parentSize, maxFraction);
    transform().SetLocalScale({s, s, 1});
}
