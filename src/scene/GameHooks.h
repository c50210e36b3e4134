#pragma once

#include "engine/app/GameHooks.h"

// The game as the desktop program runs it: the main scene, its part of the `state` line and autoplay.
engine::GameHooks MakeGameHooks();
