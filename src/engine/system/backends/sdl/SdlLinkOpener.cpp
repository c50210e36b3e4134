/*
 * Opens a URL through SDL and copies out SDL's error text on failure.
 */
#include "engine/system/backends/sdl/SdlLinkOpener.h"

#include <SDL.h>

namespace engine {

bool SdlOpenUrl(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace engine
