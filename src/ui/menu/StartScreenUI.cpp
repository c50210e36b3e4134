#include "ui/menu/StartScreenUI.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

void StartScreenUI::OnStart() {
    if (!viewport)
        viewport = ViewportHandler::Instance();
    if (!viewport)
        return;
    _orientationChange = viewport->OnOrientationChange.SubscribeScoped(
        [this](ViewportHandler::OrientationEnum o) { OnOrientationChange(o); });
    OnOrientationChange(viewport->CurrentOrientation());
}

void StartScreenUI::OnOrientationChange(ViewportHandler::OrientationEnum orientation) {
    if (!logoRect)
        return;
    const float s = orientation == ViewportHandler::OrientationEnum::Portrait ? 1.0f : logoScale;
    logoRect->transform().SetLocalScale({s, s, s});
}
