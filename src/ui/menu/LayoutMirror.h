#pragma once

#include "engine/core/Component.h"

namespace engine {
class UiRect;
class UiScaler;
}  // namespace engine

// Keeps a screen that has a UI layer of its own laid out like the main UI layer: the same scaler
// (reference resolution and match weight, which the orientation re-lay changes) and the same safe-area
// rect (anchors and insets, which the orientation controller fits to the screen). Copies before the
// first frame and every frame, so the screen follows turns, resizes and notches with the main layer.
class LayoutMirror : public engine::Component {
  public:
    const engine::UiScaler* sourceScaler = nullptr;
    engine::UiScaler* targetScaler = nullptr;  // the scaler on the same object when unset
    const engine::UiRect* sourceSafeArea = nullptr;
    engine::UiRect* targetSafeArea = nullptr;

    void Apply();

    void OnCreate() override;
    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }
};
