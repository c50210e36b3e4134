#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/viewport/IOrientation.h"

namespace engine {
class UiRect;
}

// Keeps the background image covering the screen in both orientations: in portrait it fills the height
// and its width follows its aspect, in landscape it fills the width and its height follows.
class BackgroundController : public engine::Component, public IOrientation {
  public:
    // Which side of the rect decides the other (the framework's aspect keeper only fits or envelopes).
    enum class AspectMode { None, HeightControlsWidth, WidthControlsHeight };

    float aspectRatio = 0;  // width / height of the picture; 0 takes it from the Image's sprite
    AspectMode aspectMode = AspectMode::None;

    void OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) override;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

  private:
    // Sizes the free side of the rect from the controlling one (kept centred on the pivot).
    void KeepAspect();

    engine::UiRect* _rect = nullptr;
    engine::ScopedSubscription _subscription;
};
