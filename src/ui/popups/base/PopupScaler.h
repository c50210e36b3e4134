#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/viewport/ViewportHandler.h"

namespace engine {
class UiRect;
}

// Fits a popup to the orientation: in portrait its top edge sits at the top of its anchors at full
// size; in landscape it is lowered by landscapeTop and scaled down uniformly by landscapeScale.
// Follows the viewport's OnOrientationChange and applies the current orientation before its first
// frame.
class PopupScaler : public engine::Component {
  public:
    engine::UiRect* popup = nullptr;
    float landscapeTop = 0;
    float landscapeScale = 1;

    void Apply(ViewportHandler::OrientationEnum orientation);

    void OnStart() override;

  private:
    engine::ScopedSubscription _orientationChange;
};
