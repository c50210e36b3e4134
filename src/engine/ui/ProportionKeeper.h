#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Keeps the UiRect on the same object at a width-to-height proportion inside its parent rect, replacing the
// rect's anchors and offsets while enabled. FitInParent is the largest such rect inside the parent,
// EnvelopeParent the smallest that covers it; either is centred on the point the rect's pivot names.
class ProportionKeeper : public Component {
  public:
    enum class Mode { FitInParent, EnvelopeParent };
    float ratio = 1;  // width / height
    Mode mode = Mode::FitInParent;

    // The kept rect inside `parent` (same units).
    Rect Fit(Rect parent, Vec2 pivot) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
