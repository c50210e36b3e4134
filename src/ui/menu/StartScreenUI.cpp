/*
 * Scales the logo through its transform, evenly on the three axes: with the default logoScale, 1
 * in portrait and 0.7 otherwise.
 */
#include "ui/menu/StartScreenUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "ui/viewport/OrientationFollower.h"

void StartScreenUI::OnStart() {
    _orientationChange = FollowOrientation(viewport, *this);
}

void StartScreenUI::OnOrientationChange(ViewportHandler::OrientationEnum orientation) {
    if (!logoRect)
        return;
    const float s = orientation == ViewportHandler::OrientationEnum::Portrait ? 1.0f : logoScale;
    logoRect->transform().SetLocalScale({s, s, s});
}
