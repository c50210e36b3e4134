#pragma once

#include <memory>

#include "engine/app/AppOptions.h"
#include "engine/app/GameHooks.h"

namespace engine {

class Runtime;

// A window's game, started in two halves at once: a helper thread makes the runtime and builds the game
// (Runtime::Build) while the calling thread, the window's, makes the window's renderer (loading the GL
// driver and compiling its shaders take longer than building the game); then the renderer is handed
// to the runtime. nativeWindow is the SDL_Window*, already open: SDL's video is up before the helper
// starts, so the sound device the runtime opens never overlaps its start. The helper also opens the
// fonts the first frame's texts need. While both run they share nothing (the helper touches only the
// runtime and the fonts, this thread only the renderer) and the join puts everything the helper did
// before what follows. An exception of the build reaches the caller.
std::unique_ptr<Runtime> BuildBesideTheRenderer(const AppOptions& options, void* nativeWindow,
                                                const GameHooks& hooks);

}  // namespace engine
