#include "ui/popups/base/PopupBottomPart.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"
#include "ui/viewport/ScreenHelper.h"

namespace {

// The rect's pivot in window pixels (y up); a rect's scale turns around its pivot, so the point does
// not depend on the rect's own scale.
engine::Vec2 PivotPixels(const engine::UiRect& rect) {
    const engine::UiSpace space = rect.ResolveSpace();
    const engine::Rect& r = space.rect;
    return space.ToPixelsYUp({r.x + rect.pivot().x * r.w, r.y + rect.pivot().y * r.h});
}

// Window pixels per UI unit of the space the rect is laid out in.
engine::Vec2 ParentScale(const engine::UiRect& rect) {
    const engine::UiSpace own = rect.ResolveSpace();
    const engine::Vec3 s = rect.transform().localScale();
    return {s.x != 0 ? own.scale.x / s.x : own.scale.x, s.y != 0 ? own.scale.y / s.y : own.scale.y};
}

}  // namespace

void PopupBottomPart::OnStart() {
    ViewportHandler* viewport = ViewportHandler::Instance();
    if (!viewport)
        return;
    _orientationCompleted = viewport->OnOrientationChangeCompleted.SubscribeScoped(
        [this](ViewportHandler::OrientationEnum o) { Apply(o); });
    Apply(viewport->CurrentOrientation());
}

void PopupBottomPart::Apply(ViewportHandler::OrientationEnum orientation) {
    const bool portrait = orientation == ViewportHandler::OrientationEnum::Portrait;
    const float s = portrait ? scale.x : (ScreenHelper::isTablet() ? kTabletLandscapeScale : scale.y);
    const engine::UiRect* marker = portrait ? portraitPosition : landscapePosition;
    if (!boxRect)
        return;
    boxRect->transform().SetLocalScale({s, s, s});
    if (!marker)
        return;
    const engine::Vec2 delta = PivotPixels(*marker) - PivotPixels(*boxRect);
    const engine::Vec2 parentScale = ParentScale(*boxRect);
    if (parentScale.x == 0 || parentScale.y == 0)
        return;
    boxRect->SetAnchoredPosition(boxRect->anchoredPosition() +
                                 engine::Vec2{delta.x / parentScale.x, delta.y / parentScale.y});
}
