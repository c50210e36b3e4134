/*
 * Chooses and creates the folder for the game's files, and guards it with a file lock so that two
 * running games do not share it. The lock file lies inside the folder, so the folder has to exist
 * before a DataFolderLock is made for it. Neither class takes the other's step: creating the
 * folder does not lock it.
 */
#include "engine/system/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/system/DesktopBackend.h"

namespace engine {

DataFolder::DataFolder(std::filesystem::path overrideDir)
    : _path(overrideDir.empty() ? DefaultPath() : std::move(overrideDir)) {
    std::error_code ec;
    std::filesystem::create_directories(_path, ec);
    // Judged by the folder being there, since create_directories returns false for one that
    // already exists.
    _ok = std::filesystem::is_directory(_path, ec);
    if (!_ok)
        Log::Error("DataFolder: cannot create " + _path.string() +
                   (ec ? ": " + ec.message() : std::string()));
}

std::filesystem::path DataFolder::DefaultPath() {
    if (std::filesystem::path desktop = DesktopUserDataFolder("NEB", "Solitaire"); !desktop.empty())
        return desktop;
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "NEB" / "Solitaire";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "NEB" / "Solitaire";
    return std::filesystem::path("data");
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // Close-on-exec: a program the game starts (a browser for a link) does not inherit the lock.
    _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (_fd < 0) {
        _error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return;
    }
    int result;
    // A signal can interrupt flock, which is no answer about the lock, so ask again.
    do {
        result = ::flock(_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        _status = Status::Held;
        return;
    }
    // errno must be read before close, which may overwrite it.
    _status = errno == EWOULDBLOCK ? Status::InUse : Status::Failed;
    if (_status == Status::Failed)
        _error = "cannot lock " + file.string() + ": " + std::strerror(errno);
    ::close(_fd);
    _fd = -1;
}

DataFolderLock::~DataFolderLock() {
    if (_fd >= 0)
        ::close(_fd);  // drops the lock
}

}  // namespace engine
