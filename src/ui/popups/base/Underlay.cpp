/*
 * Runs one fade at a time: Show and Hide first kill the previous one, so a Show that interrupts a
 * Hide is not followed by the old callback switching the image off.
 */
#include "ui/popups/base/Underlay.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

void Underlay::KillFade() {
    _fadeTween.Kill();
    _fadeTween = {};
}

engine::Tween Underlay::Show() {
    KillFade();
    if (underlayImage) {
        underlayImage->SetEnabled(true);
        // Restores the flag only if Hide cleared it, so an image set up to let presses through
        // stays that way.
        if (_raycastSwitchedOff) {
            underlayImage->raycastTarget = true;
            _raycastSwitchedOff = false;
        }
        _fadeTween = engine::Tweens::Fade(*underlayImage, showValue, duration);
    }
    isUnderlayVisible = true;
    return _fadeTween;
}

engine::Tween Underlay::Hide() {
    KillFade();
    isUnderlayVisible = false;
    if (underlayImage) {
        // Fading out, the sheet no longer holds presses back: what it uncovers takes the first tap.
        if (underlayImage->raycastTarget) {
            underlayImage->raycastTarget = false;
            // A second Hide finds raycastTarget already false and leaves this mark set, so the
            // next Show still restores it.
            _raycastSwitchedOff = true;
        }
        _fadeTween = engine::Tweens::Fade(*underlayImage, 0, duration);
        // Without a fade no completion would come, so the image is switched off directly.
        if (_fadeTween)
            _fadeTween.OnComplete([this] { underlayImage->SetEnabled(false); });
        else
            underlayImage->SetEnabled(false);
    }
    return _fadeTween;
}

void Underlay::SetHiddenAtOnce() {
    KillFade();
    isUnderlayVisible = false;
    if (underlayImage) {
        engine::Color c = underlayImage->color();
        c.a = 0;
        underlayImage->SetColor(c);
        underlayImage->SetEnabled(false);
    }
}

void Underlay::OnDestroy() {
    KillFade();
}
