#include "engine/ui/GroupOpacity.h"

#include "engine/core/SceneObject.h"

namespace engine {

// The first group of any state is a kept answer of GetComponent; only when that one is disabled are the
// others searched.
const GroupOpacity* GroupOpacity::EnabledOn(const SceneObject& o) {
    const auto* first = o.GetComponent<GroupOpacity>();
    if (!first || first->enabled())
        return first;
    for (const auto& c : o.components()) {
        if (auto* g = dynamic_cast<const GroupOpacity*>(c.get()); g && g->enabled())
            return g;
    }
    return nullptr;
}

float GroupOpacity::AlphaAt(const SceneObject& object) {
    float alpha = 1;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (const auto* g = EnabledOn(*o))
            alpha *= g->alpha;
    }
    return alpha;
}

bool GroupOpacity::InteractableAt(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (const auto* g = EnabledOn(*o); g && !g->interactable)
            return false;
    }
    return true;
}

}  // namespace engine
