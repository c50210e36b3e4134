/*
 * Passes the four insets on to the rect's own setters, and animates both anchors side by side with
 * one duration and ease.
 */
#include "ui/viewport/UIRectExtensions.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"

namespace UIRectExtensions {

void SetTop(engine::UiRect& rt, float top) {
    rt.SetTop(top);
}

void SetBottom(engine::UiRect& rt, float bottom) {
    rt.SetBottom(bottom);
}

void SetLeft(engine::UiRect& rt, float left) {
    rt.SetLeft(left);
}

void SetRight(engine::UiRect& rt, float right) {
    rt.SetRight(right);
}

engine::Tween MoveRect(engine::UiRect& rt, engine::Vec2 min, engine::Vec2 max, float duration,
                       engine::Ease ease) {
    // This handle is dropped, so the caller can wait on or control the AnchorMax animation but not
    // this one.
    engine::Tweens::AnchorMin(rt, min, duration).SetEase(ease);
    return engine::Tweens::AnchorMax(rt, max, duration).SetEase(ease);
}

}  // namespace UIRectExtensions
