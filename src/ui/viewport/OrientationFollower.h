#pragma once

#include "engine/core/Event.h"
#include "ui/viewport/IOrientation.h"
#include "ui/viewport/ViewportHandler.h"

// For a layout part that re-lays itself when the device turns: subscribes `part` to the viewport's
// OnOrientationChange (the scene's instance when `viewport` is unset, which it then holds) and applies
// the current orientation at once. Nothing happens without a viewport. The subscription ends with the
// returned token, so a part keeps it as a member.
[[nodiscard]] engine::ScopedSubscription FollowOrientation(ViewportHandler*& viewport, IOrientation& part);
