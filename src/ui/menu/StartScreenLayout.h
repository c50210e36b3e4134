#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "ui/viewport/IOrientation.h"
#include "ui/viewport/ViewportHandler.h"

namespace engine {
class UiRect;
}

// Places the start screen's logo and its group of buttons for the orientation: one above the other in
// portrait, side by side in landscape, where the screen is too short for both in a column. The places
// are anchor points inside the content rect (fractions of it); the rects keep their sizes. Follows the
// viewport's OnOrientationChange and applies the current orientation before its first frame.
class StartScreenLayout : public engine::Component, public IOrientation {
  public:
    engine::UiRect* logoRect = nullptr;
    engine::UiRect* buttonsRect = nullptr;
    engine::Vec2 logoPortrait{0.5f, 0.69f};
    engine::Vec2 buttonsPortrait{0.5f, 0.29f};
    engine::Vec2 logoLandscape{0.28f, 0.5f};
    engine::Vec2 buttonsLandscape{0.74f, 0.5f};
    ViewportHandler* viewport = nullptr;  // the scene's instance when unset

    void OnOrientationChange(ViewportHandler::OrientationEnum orientation) override;

    void OnStart() override;

  private:
    engine::ScopedSubscription _orientationChange;
};
