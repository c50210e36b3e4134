/*
 * Feeds each orientation's match weight, and the reference resolution that goes with it, into the
 * layer's UI scaler. OnStart records the scaler's own resolution and picks the tablet weights
 * before it applies the current orientation, so that first application already uses them; after
 * that the subscription drives OnOrientationChange.
 */
#include "ui/viewport/CanvasOrientationScaler.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiScaler.h"
#include "ui/viewport/ScreenHelper.h"

void CanvasOrientationScaler::OnCreate() {
    if (!scaler)
        scaler = object().GetComponent<engine::UiScaler>();
}

void CanvasOrientationScaler::OnStart() {
    if (scaler)
        defaultResolution = scaler->referenceResolution;
    if (ScreenHelper::isTablet()) {
        _portraitScale = portraitScaleLargeAR;
        _landscapeScale = landscapeScaleLargeAR;
    }
    ViewportHandler* viewport = ViewportHandler::Instance();
    if (!viewport)
        return;
    OnOrientationChange(viewport->CurrentOrientation());
    _subscription = viewport->OnOrientationChange.SubscribeScoped(
        [this](ViewportHandler::OrientationEnum o) { OnOrientationChange(o); });
}

void CanvasOrientationScaler::OnOrientationChange(ViewportHandler::OrientationEnum newOrientation) {
    if (!scaler)
        return;
    if (newOrientation == ViewportHandler::OrientationEnum::Portrait) {
        scaler->matchWidthOrHeight = _portraitScale;
        scaler->referenceResolution = defaultResolution;
        return;
    }
    scaler->matchWidthOrHeight = _landscapeScale;
    const engine::Vec2 r = tabletLandscapeResolution;
    // The squared length tells a set resolution from (0, 0), whose square 0 is below 1e-10; then
    // landscape leaves the scaler's resolution as it is.
    if (ScreenHelper::isTablet() && r.x * r.x + r.y * r.y >= 1e-10f)
        scaler->referenceResolution = tabletLandscapeResolution;
}
