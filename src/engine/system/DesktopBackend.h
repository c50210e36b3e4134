#pragma once

#include <filesystem>
#include <string>

namespace engine {

// What the system module asks of the desktop, implemented by the desktop backend
// (backends/sdl/SdlDesktop.cpp).

// The folder the desktop keeps this user's data of the application in (created on the way), or empty
// when it names none.
std::filesystem::path DesktopUserDataFolder(const char* organisation, const char* application);

// Hands a link to the desktop's opener, started directly (no shell) with the link as its one argument.
// False with the reason in `error`.
bool DesktopOpenUrl(const std::string& url, std::string& error);

}  // namespace engine
