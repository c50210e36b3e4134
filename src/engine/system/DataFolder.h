#pragma once

#include <filesystem>
#include <string>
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

// One data folder belongs to one running game. The lock is an advisory lock (flock) on the file
// "instance.lock" in the folder, held from construction until destruction; the kernel drops it when
// the process ends, however it ends, so a crash never leaves the folder locked.
class DataFolderLock {
  public:
    static constexpr const char* kFileName = "instance.lock";
    enum class Status {
        Held,    // this process holds the folder
        InUse,   // another running process holds it
        Failed,  // the lock file cannot be made (error() says why); nobody holds the folder
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Status status() const { return _status; }
    const std::string& error() const { return _error; }

  private:
    int _fd = -1;
    Status _status = Status::Failed;
    std::string _error;
};

}  // namespace engine
