#pragma once

#include "engine/app/GameHooks.h"

// The desktop program: parses the command line, then runs the window loop, the headless driver, the
// script driver or autoplay. Returns the process exit status (2 for a bad command line).
namespace engine {

int RunApp(int argc, char** argv, const GameHooks& hooks);

}  // namespace engine
