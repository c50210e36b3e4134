#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "ui/viewport/ViewportHandler.h"

namespace engine {
class UiRect;
}

// Moves a popup's bottom box between two position markers laid out for each orientation and scales
// it: scale.x in portrait, scale.y in landscape on phones, 0.8 in landscape on tablets. Follows the
// viewport's OnOrientationChangeCompleted (one frame after the change, when the markers have been
// re-laid) and applies the current orientation before its first frame.
//
// "Position" is where a rect's pivot lands on the screen: the box is shifted so that its pivot covers
// the marker's pivot.
class PopupBottomPart : public engine::Component {
  public:
    engine::UiRect* boxRect = nullptr;
    engine::UiRect* landscapePosition = nullptr;
    engine::UiRect* portraitPosition = nullptr;
    engine::Vec2 scale{1, 1};  // x: portrait; y: landscape on phones

    static constexpr float kTabletLandscapeScale = 0.8f;

    void Apply(ViewportHandler::OrientationEnum orientation);

    void OnStart() override;

  private:
    engine::ScopedSubscription _orientationCompleted;
};
