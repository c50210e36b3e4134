#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "ui/viewport/IOrientation.h"
#include "ui/viewport/ViewportHandler.h"

namespace engine {
class UiRect;
}

// Puts a UI rect at an anchor point and offset of its parent chosen by the orientation, at a given size
// or its own: for a control that sits beside the table, which is laid out differently in portrait and in
// landscape. Follows the viewport's OnOrientationChange and applies the current orientation before its
// first frame.
class OrientedPlacement : public engine::Component, public IOrientation {
  public:
    engine::UiRect* rect = nullptr;  // the rect on this object when unset
    engine::Vec2 size{0, 0};         // (0, 0) keeps the rect's own size
    engine::Vec2 portraitAnchor{0.5f, 0.5f};
    engine::Vec2 portraitPosition{0, 0};
    engine::Vec2 landscapeAnchor{0.5f, 0.5f};
    engine::Vec2 landscapePosition{0, 0};
    ViewportHandler* viewport = nullptr;  // the scene's instance when unset

    void OnOrientationChange(ViewportHandler::OrientationEnum orientation) override;

    void OnStart() override;

  private:
    engine::ScopedSubscription _orientationChange;
};
