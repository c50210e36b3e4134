#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The folder where the game keeps its files (preferences, saves). By default SDL's preference path
// for organisation "NEB", application "Solitaire"; the app may override it (--data-dir). The folder is
// created when missing.
class DataFolder {
  public:
    // An empty override means the default folder.
    explicit DataFolder(std::filesystem::path overrideDir = {});

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path File(std::string_view name) const { return _path / name; }
    // False when the folder could not be created (logged); files then fail to save.
    bool ok() const { return _ok; }

    // SDL's preference path (falls back to $XDG_DATA_HOME, ~/.local/share, then ./data).
    static std::filesystem::path DefaultPath();

  private:
    std::filesystem::path _path;
    bool _ok = false;
};

}  // namespace engine
