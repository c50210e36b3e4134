/*
 * Applies the layout once at start and again on each orientation change, both through Apply.
 */
#include "ui/popups/base/PopupScaler.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "ui/viewport/UIRectExtensions.h"

void PopupScaler::OnStart() {
    ViewportHandler* viewport = ViewportHandler::Instance();
    if (!viewport)
        return;
    _orientationChange = viewport->OnOrientationChange.SubscribeScoped(
        [this](ViewportHandler::OrientationEnum o) { Apply(o); });
    Apply(viewport->CurrentOrientation());
}

void PopupScaler::Apply(ViewportHandler::OrientationEnum orientation) {
    if (!popup)
        return;
    // Each branch writes both the inset and the scale, so nothing of the other orientation
    // remains. The scale is set, not multiplied: with landscapeScale 0.8, repeated turns give 0.8
    // each time, not 0.64.
    if (orientation == ViewportHandler::OrientationEnum::Portrait) {
        UIRectExtensions::SetTop(*popup, 0);
        popup->transform().SetLocalScale({1, 1, 1});
    } else {
        UIRectExtensions::SetTop(*popup, landscapeTop);
        popup->transform().SetLocalScale({landscapeScale, landscapeScale, landscapeScale});
    }
}
