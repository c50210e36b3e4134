#pragma once

#include "engine/core/Component.h"

namespace engine {
class UiScaler;
}

// Keeps one UI layer's scaler equal to another's (reference resolution and match weight), so that a
// screen on a layer of its own lays out in the same UI units as the main layer, whose scaler the
// orientation re-lay changes. Copies before the first frame and every frame.
class ScalerMirror : public engine::Component {
  public:
    const engine::UiScaler* source = nullptr;
    engine::UiScaler* target = nullptr;  // the scaler on the same object when unset

    void Apply();

    void OnCreate() override;
    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }
};
