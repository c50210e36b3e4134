/*
 * Re-anchors the logo and the button group whenever the viewport reports an orientation; whatever
 * is not portrait gets the landscape places.
 */
#include "ui/menu/StartScreenLayout.h"

#include "engine/ui/UiRect.h"
#include "ui/viewport/OrientationFollower.h"

namespace {

void PlaceAt(engine::UiRect* rect, engine::Vec2 anchor) {
    if (!rect)
        return;
    // Place takes a size along with the anchor, so the current one is handed back unchanged.
    const engine::Vec2 size = rect->sizeDelta();
    rect->Place(anchor, size);
}

}  // namespace

void StartScreenLayout::OnStart() {
    _orientationChange = FollowOrientation(viewport, *this);
}

void StartScreenLayout::OnOrientationChange(ViewportHandler::OrientationEnum orientation) {
    const bool portrait = orientation == ViewportHandler::OrientationEnum::Portrait;
    PlaceAt(logoRect, portrait ? logoPortrait : logoLandscape);
    PlaceAt(buttonsRect, portrait ? buttonsPortrait : buttonsLandscape);
}
