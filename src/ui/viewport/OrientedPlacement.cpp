/*
 * Finds its rect at start, then has FollowOrientation place it for the current orientation and
 * again whenever the viewport raises the event.
 */
#include "ui/viewport/OrientedPlacement.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "ui/viewport/OrientationFollower.h"

void OrientedPlacement::OnStart() {
    if (!rect)
        rect = object().GetComponent<engine::UiRect>();
    _orientationChange = FollowOrientation(viewport, *this);
}

void OrientedPlacement::OnOrientationChange(ViewportHandler::OrientationEnum orientation) {
    if (!rect)
        return;
    const bool portrait = orientation == ViewportHandler::OrientationEnum::Portrait;
    // Both sides must be 0 to keep the rect's size; (0, 50) is used as given.
    const engine::Vec2 placed = size.x == 0 && size.y == 0 ? rect->sizeDelta() : size;
    rect->Place(portrait ? portraitAnchor : landscapeAnchor, placed,
                portrait ? portraitPosition : landscapePosition);
}
