#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "ui/viewport/IOrientation.h"
#include "ui/viewport/ViewportHandler.h"

namespace engine {
class UiRect;
}

// Re-lays the top bar when the device turns: the bar's top inset and each header's top and bottom
// insets per orientation (x portrait, y landscape for positionOffset; x top, y bottom for the header
// pairs). Follows the viewport's OnOrientationChange and applies the current orientation before its
// first frame.
class TopBarUI : public engine::Component, public IOrientation {
  public:
    engine::Vec2 positionOffset{0, 0};
    engine::UiRect* canvasRect = nullptr;
    std::vector<engine::UiRect*> headers;
    engine::Vec2 topBotPortrait{0, 0};
    engine::Vec2 topBotLandscape{0, 0};
    ViewportHandler* viewport = nullptr;  // the scene's instance when unset

    void OnOrientationChange(ViewportHandler::OrientationEnum orientation) override;

    void OnStart() override;

  private:
    engine::ScopedSubscription _orientationChange;
};
