/*
 * Computes a rect of a fixed ratio from a parent rect, and notifies the UiRect on its object
 * whenever it becomes or stops being that rect's keeper.
 */
#include "engine/ui/ProportionKeeper.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

Rect ProportionKeeper::Fit(Rect parent, Vec2 pivot) const {
    if (!(ratio > 0) || parent.w <= 0 || parent.h <= 0)
        return parent;
    float w = parent.w;
    float h = w / ratio;
    const bool tooTall = h > parent.h;
    // In a 160x90 parent a ratio of 2 gives h = 80: FitInParent keeps 160x80, EnvelopeParent grows
    // to 180x90.
    if (mode == Mode::FitInParent ? tooTall : !tooTall) {
        h = parent.h;
        w = h * ratio;
    }
    return {parent.x + pivot.x * (parent.w - w), parent.y + pivot.y * (parent.h - h), w, h};
}

void ProportionKeeper::OnEnable() {
    if (auto* rect = object().GetComponent<UiRect>()) {
        rect->_keeper = this;
        rect->PlacementChanged();
    }
}

void ProportionKeeper::OnDisable() {
    // A keeper registered since then is left in place.
    if (auto* rect = object().GetComponent<UiRect>(); rect && rect->_keeper == this) {
        rect->_keeper = nullptr;
        rect->PlacementChanged();
    }
}

}  // namespace engine
