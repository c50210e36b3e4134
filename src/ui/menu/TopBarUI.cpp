/*
 * Sets the top of the bar's canvas and the top and bottom of its headers from per-orientation
 * values.
 */
#include "ui/menu/TopBarUI.h"

#include "engine/ui/UiRect.h"
#include "ui/viewport/OrientationFollower.h"
#include "ui/viewport/UIRectExtensions.h"

void TopBarUI::OnStart() {
    _orientationChange = FollowOrientation(viewport, *this);
}

void TopBarUI::OnOrientationChange(ViewportHandler::OrientationEnum orientation) {
    const bool portrait = orientation == ViewportHandler::OrientationEnum::Portrait;
    // positionOffset is not a point here: x is the top for portrait, y the top for landscape.
    if (canvasRect)
        UIRectExtensions::SetTop(*canvasRect, portrait ? positionOffset.x : positionOffset.y);
    const engine::Vec2 topBot = portrait ? topBotPortrait : topBotLandscape;
    for (engine::UiRect* header : headers) {
        if (!header)
            continue;
        UIRectExtensions::SetTop(*header, topBot.x);
        UIRectExtensions::SetBottom(*header, topBot.y);
    }
}
