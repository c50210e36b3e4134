/*
 * Computes a rect of a fixed width-to-height ratio from a parent rect, and while enabled registers
 * itself as the keeper of the UiRect on its object.
 */
#include "engine/ui/AspectRatioKeeper.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

Rect AspectRatioKeeper::Fit(Rect parent, Vec2 pivot) const {
    if (!(aspectRatio > 0) || parent.w <= 0 || parent.h <= 0)
        return parent;
    float w = parent.w;
    float h = w / aspectRatio;
    const bool tooTall = h > parent.h;
    // In a 200x100 parent a ratio of 1 gives h = 200, too tall: FitInParent shrinks to 100x100,
    // the other mode keeps 200x200.
    if (mode == Mode::FitInParent ? tooTall : !tooTall) {
        h = parent.h;
        w = h * aspectRatio;
    }
    return {parent.x + pivot.x * (parent.w - w), parent.y + pivot.y * (parent.h - h), w, h};
}

void AspectRatioKeeper::OnEnable() {
    if (auto* rect = object().GetComponent<UiRect>())
        rect->_keeper = this;
}

void AspectRatioKeeper::OnDisable() {
    if (auto* rect = object().GetComponent<UiRect>(); rect && rect->_keeper == this)
        rect->_keeper = nullptr;
}

}  // namespace engine
