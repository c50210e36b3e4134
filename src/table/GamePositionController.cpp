/*
 * Copies the position of the pivot chosen by orientation to the table's parent. The tablet offset
 * goes into a local copy, so repeated calls do not add up; without a pivot the table stays where
 * it was.
 */
#include "table/GamePositionController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "ui/viewport/ScreenHelper.h"

void GamePositionController::RepositionGame(engine::Transform& gameParent,
                                            ViewportHandler::OrientationEnum orientation) {
    const engine::Transform* pivot =
        orientation == ViewportHandler::OrientationEnum::Portrait ? portraitPivot : landscapePivot;
    if (!pivot) {
        engine::Log::Error(std::string("[GamePositionController] no pivot for ") + ToString(orientation));
        return;
    }
    engine::Vec3 p = pivot->position();
    if (ScreenHelper::deviceType == ScreenHelper::DeviceType::Tablet)
        p.y -= tabletOffset;
    gameParent.SetPosition(p);
}
