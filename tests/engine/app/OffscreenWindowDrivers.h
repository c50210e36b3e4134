#pragma once

#include <cstdlib>

// SDL drivers for tests that open a real window without a display server. The test environment picks
// the dummy video driver, which the window refuses as "no display"; the offscreen driver really creates
// and renders a window. The software renderer then draws straight into the window's own pixels: no GL
// texture behind the window surface, so the system GL driver (which leaks and is unloaded before the
// leak checker of a sanitizer build could name it) is never loaded.
inline void UseOffscreenWindowDrivers() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
}

// Back to the test environment's drivers.
inline void UseTestEnvironmentDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    unsetenv("SDL_RENDER_DRIVER");
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
}
