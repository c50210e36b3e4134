#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "ui/popups/base/PopupParameters.h"

namespace engine {
class UiLayer;
class UiRect;
}  // namespace engine

// Base of every dialog: a rectangle that slides in and out by animating its anchors, on a UI layer of
// its own that is on while the popup is shown or hiding. Showing a popup pauses the card table (the
// game state becomes Idle) and hiding one sets it playing again, whatever screen is up.
//
// States: hidden (layer off, isVisible false, anchors one height above the screen), showing or shown
// (layer on, isVisible true), hiding (layer on, isVisible still true until the slide out completes).
// A newer show or hide stops the running slide without completing it, so a show that interrupts a hide
// keeps the layer on.
//
// The component should sit on an object that stays active (typically the layer's own object): the
// layer is switched through its component flag, so the popup keeps its frame hooks and routines while
// hidden.
class Popup : public engine::Component {
  public:
    using PopupDelegate = engine::Event<>;

    PopupDelegate OnPopupShow;  // at the start of every show
    PopupDelegate OnPopupHide;  // at the start of every hide

    const PopupParameters* animParams = nullptr;  // shared settings; the defaults when null
    engine::UiRect* popup = nullptr;              // the rectangle whose anchors slide
    engine::UiLayer* popupCanvas = nullptr;       // the popup's own layer
    bool isVisible = false;

    // Anchors of the hidden state: one full height above the screen.
    static constexpr engine::Vec2 kHiddenMin{0, 1};
    static constexpr engine::Vec2 kHiddenMax{1, 2};

    // Slides to the show target, sets the game Idle, switches the layer on and raises OnPopupShow.
    virtual engine::Tween ShowTween();
    // Slides to the hide target, sets the game Playing and raises OnPopupHide at once; when the slide
    // completes the popup is put into the hidden state.
    virtual engine::Tween HideTween();

    // Switches the layer on or off and sets isVisible.
    void ChangePopupState(bool state);
    // Stops the running slide (its completion never runs).
    void KillTweens();
    // Puts the popup into the hidden state at once (no animation, no events, game state untouched).
    void SetHiddenAtOnce();

    // The running slide, or an empty handle.
    const engine::Tween& popupTween() const { return _popupTween; }

    void OnDestroy() override;

  protected:
    const PopupParameters& Params() const;

  private:
    // One tween moves both anchors, so stopping it stops the whole slide.
    engine::Tween Slide(const PopupTarget& target, engine::Ease ease, float overshoot);

    engine::Tween _popupTween;
};
