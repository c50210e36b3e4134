/*
 * Finds the per-user data folder and opens URLs through SDL.
 */
#include <SDL.h>

#include "engine/system/DesktopBackend.h"

namespace engine {

std::filesystem::path DesktopUserDataFolder(const char* organisation, const char* application) {
    char* pref = SDL_GetPrefPath(organisation, application);
    if (!pref)
        return {};
    // The path copies the characters, so it must be built before SDL_free releases the string.
    std::filesystem::path path(pref);
    SDL_free(pref);
    return path;
}

bool DesktopOpenUrl(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) == 0)
        return true;
    error = SDL_GetError();
    return false;
}

}  // namespace engine
