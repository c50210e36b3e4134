/*
 * Places this object at the world position matching the centre of a UI rectangle on screen.
 */
#include "economy/award/UiWorldPoint.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"

void UiWorldPoint::Follow() {
    if (!rect || !camera)
        return;
    const engine::Vec2 c = rect->ScreenRect().Center();
    transform().SetPosition(camera->ScreenToWorld({c.x, c.y, z}));
}
