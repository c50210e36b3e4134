#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/viewport/IOrientation.h"
#include "ui/viewport/ViewportHandler.h"

namespace engine {
class UiRect;
}

// Re-lays the start screen's logo when the device turns: full size in portrait, logoScale in
// landscape. Follows the viewport's OnOrientationChange and applies the current orientation before its
// first frame.
class StartScreenUI : public engine::Component, public IOrientation {
  public:
    engine::UiRect* logoRect = nullptr;
    float logoScale = 0.7f;
    ViewportHandler* viewport = nullptr;  // the scene's instance when unset

    void OnOrientationChange(ViewportHandler::OrientationEnum orientation) override;

    void OnStart() override;

  private:
    engine::ScopedSubscription _orientationChange;
};
