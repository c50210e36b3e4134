#pragma once

#include "engine/app/GameHooks.h"

// The notifications test screen (--scene notifications-test): the notifications manager with the
// game's templates and a short test one, the Demo component, a button per template and the pending
// list on screen. With --notifications desktop the notifications reach the desktop; leaving the window
// (focus off) hands them over, coming back takes them back.
engine::GameHooks::ExtraScene NotificationsTestScene();
