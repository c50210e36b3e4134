#pragma once

#include <string>

namespace engine {

// Hands a checked link to the desktop's opener (SDL_OpenURL starts it directly, never through a shell,
// with the URL as one argument). On failure returns false and says why in error.
bool SdlOpenUrl(const std::string& url, std::string& error);

}  // namespace engine
