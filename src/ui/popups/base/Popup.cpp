/*
 * Drives the slide and keeps the layer, isVisible and the global game state in line with it.
 * ShowTween and HideTween each kill the running slide, start another from Params() and raise their
 * event without waiting for it to finish. A hide switches the layer off only when its slide
 * completes or when none could start.
 */
#include "ui/popups/base/Popup.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "ui/state/GameManager.h"

const PopupParameters& Popup::Params() const {
    static const PopupParameters defaults;
    return animParams ? *animParams : defaults;
}

engine::Tween Popup::Slide(const PopupTarget& target, engine::Ease ease, float overshoot) {
    if (!popup) {
        engine::Log::Warning("Popup " + object().name() + ": no popup rect to animate");
        return {};
    }
    return engine::Tweens::Anchors(*popup, target.min, target.max, Params().DurationPopup)
        .SetEase(ease, overshoot);
}

engine::Tween Popup::ShowTween() {
    KillTweens();
    GameManager::CurrentGameState = GameState::Idle;
    const PopupParameters& p = Params();
    _popupTween = Slide(p.showTarget, p.ShowPopupEase, p.showPopupOvershoot);
    ChangePopupState(true);
    OnPopupShow.Invoke();
    return _popupTween;
}

engine::Tween Popup::HideTween() {
    KillTweens();
    GameManager::CurrentGameState = GameState::Playing;
    const PopupParameters& p = Params();
    _popupTween = Slide(p.hideTarget, p.HidePopupEase, engine::kDefaultOvershoot);
    if (_popupTween) {
        // The hide target is configurable, so completion also moves the rectangle to the fixed
        // hidden anchors before the layer goes off.
        _popupTween.OnComplete([this] {
            if (popup)
                popup->SetAnchors(kHiddenMin, kHiddenMax);
            ChangePopupState(false);
        });
    } else {
        // Nothing to animate (no rect, or a scene without tweens): hide at once.
        SetHiddenAtOnce();
    }
    // Listeners still see isVisible true while a slide runs, but false when the popup was hidden
    // at once.
    OnPopupHide.Invoke();
    return _popupTween;
}

void Popup::ChangePopupState(bool state) {
    if (popupCanvas)
        popupCanvas->SetEnabled(state);
    isVisible = state;
}

void Popup::KillTweens() {
    _popupTween.Kill();
    _popupTween = {};
}

void Popup::SetHiddenAtOnce() {
    KillTweens();
    if (popup)
        popup->SetAnchors(kHiddenMin, kHiddenMax);
    ChangePopupState(false);
}

void Popup::OnDestroy() {
    // The completion callback captures this, so the slide must not outlive the popup.
    KillTweens();
}
