/*
 * Ties a layout part to the viewport by reference, subscribing before the first application, so
 * the part has to live as long as the returned token.
 */
#include "ui/viewport/OrientationFollower.h"

engine::ScopedSubscription FollowOrientation(ViewportHandler*& viewport, IOrientation& part) {
    if (!viewport)
        viewport = ViewportHandler::Instance();
    if (!viewport)
        return {};
    engine::ScopedSubscription subscription = viewport->OnOrientationChange.SubscribeScoped(
        [&part](ViewportHandler::OrientationEnum o) { part.OnOrientationChange(o); });
    part.OnOrientationChange(viewport->CurrentOrientation());
    return subscription;
}
