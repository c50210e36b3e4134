#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "ui/viewport/IOrientation.h"

namespace engine {
class UiScaler;
}

// Sets the main UI layer's scaler for each orientation: the match weight between following the screen's
// width and its height, and on tablets in landscape a reference resolution of its own.
class CanvasOrientationScaler : public engine::Component, public IOrientation {
  public:
    engine::UiScaler* scaler = nullptr;  // the layer's scaler, looked up when created unless wired
    float _portraitScale = 0.5f;
    float _landscapeScale = 0;
    float portraitScaleLargeAR = 0.25f;
    float landscapeScaleLargeAR = 0.25f;
    engine::Vec2 tabletLandscapeResolution{0, 0};  // (0, 0): none
    engine::Vec2 defaultResolution{};              // the scaler's reference resolution before the first frame

    void OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) override;

    void OnCreate() override;
    void OnStart() override;

  private:
    engine::ScopedSubscription _subscription;
};
