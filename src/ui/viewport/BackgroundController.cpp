/*
 * Fills one axis of the parent and derives the other from the picture's aspect ratio. OnCreate
 * finds the rect and, if needed, the ratio, before OnStart subscribes and applies the current
 * orientation. An orientation change picks the controlling axis and zeroes its insets, then
 * KeepAspect sizes the free axis.
 */
#include "ui/viewport/BackgroundController.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "ui/viewport/UIRectExtensions.h"

void BackgroundController::OnCreate() {
    _rect = object().GetComponent<engine::UiRect>();
    // A positive ratio set beforehand is kept. Otherwise a sprite region of 1000 by 2000 gives
    // 0.5; without a usable sprite the ratio stays unset and KeepAspect does nothing.
    if (aspectRatio <= 0) {
        const auto* image = object().GetComponent<engine::Image>();
        if (image && image->sprite() && image->sprite()->region.h > 0)
            aspectRatio = image->sprite()->region.w / image->sprite()->region.h;
    }
}

void BackgroundController::OnStart() {
    ViewportHandler* viewport = ViewportHandler::Instance();
    if (!viewport)
        return;
    _subscription = viewport->OnOrientationChange.SubscribeScoped(
        [this](ViewportHandler::OrientationEnum o) { OnOrientationChange(o); });
    OnOrientationChange(viewport->CurrentOrientation());
}

void BackgroundController::OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) {
    if (!_rect)
        return;
    if (newOrientation == ViewportHandler::OrientationEnum::Portrait) {
        aspectMode = AspectMode::HeightControlsWidth;
        UIRectExtensions::SetTop(*_rect, 0);
        UIRectExtensions::SetBottom(*_rect, 0);
    } else {
        aspectMode = AspectMode::WidthControlsHeight;
        UIRectExtensions::SetLeft(*_rect, 0);
        UIRectExtensions::SetRight(*_rect, 0);
    }
    KeepAspect();
}

void BackgroundController::OnUpdate() {
    // The parent follows the window, so the free side is sized again every frame.
    KeepAspect();
}

void BackgroundController::KeepAspect() {
    if (!_rect || aspectMode == AspectMode::None || !(aspectRatio > 0))
        return;
    const engine::Vec2 size = _rect->size();
    // The size delta is an offset from the anchors' span, so only the shortfall is added. At
    // height 1600 and ratio 0.5 the width should be 800; a rect 700 wide gains 100. Once it fits
    // the shortfall is 0, so repeated calls do not make it grow.
    engine::Vec2 delta = _rect->sizeDelta();
    if (aspectMode == AspectMode::HeightControlsWidth)
        delta.x += size.y * aspectRatio - size.x;
    else
        delta.y += size.x / aspectRatio - size.y;
    _rect->SetSizeDelta(delta);
}
