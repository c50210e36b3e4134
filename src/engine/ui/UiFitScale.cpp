#include "engine/ui/UiFitScale.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiRect.h"

namespace engine {

float UiFitScale::FitFor(Vec2 size, Vec2 parentSize, Vec2 maxFraction) {
    float scale = 1;
    if (size.x > 0 && parentSize.x > 0)
        scale = std::min(scale, parentSize.x * maxFraction.x / size.x);
    if (size.y > 0 && parentSize.y > 0)
        scale = std::min(scale, parentSize.y * maxFraction.y / size.y);
    return std::max(scale, 0.01f);
}

void UiFitScale::Apply() {
    // The rects are looked up again only after a component was attached or an object destroyed
    // anywhere, or the rect's object or one above it was re-parented.
    const std::uint64_t attach = scene().attachVersion();
    if (_found.attach != attach || _found.rectSetting != rect ||
        (_found.own && _found.lineage != _found.own->object().lineage())) {
        UiRect* own = rect ? rect : object().GetComponent<UiRect>();
        _found = {attach, rect, own, own ? own->object().lineage() : 0, own ? own->parentRect() : nullptr};
    }
    UiRect* own = _found.own;
    if (!own)
        return;
    const UiRect* parent = _found.parent;
    const Vec2 parentSize = parent ? parent->size() : Vec2{0, 0};
    const float s = FitFor(own->size(), parentSize, maxFraction);
    transform().SetLocalScale({s, s, 1});
}

}  // namespace engine
