#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

// The dimming sheet drawn behind popups and menus. Shown, its full-screen image fades in to showValue
// and catches every press aimed at what lies below; hidden, it fades out and the image is switched off
// when the fade completes. While it fades out it lets presses through.
class Underlay : public engine::Component {
  public:
    engine::Image* underlayImage = nullptr;
    float showValue = 0.6f;          // the image's alpha when shown
    float duration = 0.25f;          // seconds of each fade
    bool isUnderlayVisible = false;  // which of Show and Hide was called last

    engine::Tween Show();
    engine::Tween Hide();

    // Hidden at once: alpha 0, image off, no fade.
    void SetHiddenAtOnce();

    void OnDestroy() override;

  private:
    void KillFade();

    engine::Tween _fadeTween;
    bool _raycastSwitchedOff = false;  // Hide turned the image's raycast off; Show turns it back on
};
