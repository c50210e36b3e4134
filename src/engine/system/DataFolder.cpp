#include "engine/system/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/system/DesktopBackend.h"

namespace engine {

DataFolder::DataFolder(std::filesystem::path overrideDir)
    : _path(overrideDir.empty() ? DefaultPath() : std::move(overrideDir)) {
    std::error_code ec;
    std::filesystem::create_directories(_path, ec);
    _ok = std::filesystem::is_directory(_path, ec);
    if (!_ok)
        Log::Error("DataFolder: cannot create " + _path.string() +
                   (ec ? ": " + ec.message() : std::string()));
}

std::filesystem::path DataFolder::DefaultPath() {
    if (std::filesystem::path desktop = DesktopUserDataFolder("NEB", "Solitaire"); !desktop.empty())
        return desktop;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "NEB" / "Solitaire";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "NEB" / "Solitaire";
    return std::filesystem::path("data");
}

}  // namespace engine
