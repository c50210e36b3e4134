#pragma once

#include "engine/app/GameHooks.h"

struct MainSceneSettings;

// The game's scene, state output and autoplay for the app.
engine::GameHooks MakeGameHooks();
// The same with other scene inputs (tests: the table alone, other timings).
engine::GameHooks MakeGameHooks(const MainSceneSettings& settings);
