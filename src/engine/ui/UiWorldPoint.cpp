/*
 * Moves an object to the world point under a UI rect's centre, resolving the rect afresh on each
 * call.
 */
#include "engine/ui/UiWorldPoint.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRect.h"

namespace engine {

void UiWorldPoint::Follow() {
    const Camera* view = camera;
    if (!view) {
        if (const auto* render = scene().GetSystem<RenderSystem>())
            view = render->mainCamera();
    }
    // Without a rect or a camera the object stays where it is.
    if (!rect || !view)
        return;
    const Vec2 c = rect->ScreenRect().Center();
    transform().SetPosition(view->ScreenToWorld({c.x, c.y, z}));
}

}  // namespace engine
