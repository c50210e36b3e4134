/*
 * Writes files so that a reader sees either the old contents or the new, and reads them back with
 * or without a size limit. WriteFileAtomically fills a file from CreateTempFile, then renames it
 * over the target; WriteWholeFile chooses between that path and writing straight into a device,
 * pipe or link. The temporary names follow one pattern, which IsTempName recognises so that
 * RemoveLeftoverTempFiles can delete what an interrupted writer left. The writers report failure
 * as text built from errno.
 */
#include "engine/system/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

// Reads errno, so it must be called before any cleanup such as close or unlink, which may
// overwrite the value.
std::string Describe(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// write may accept only part of the data, so the loop drops the accepted bytes and goes on with
// the rest. An interrupted call is simply repeated; on another error errno is left for the caller
// to describe.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

constexpr const char* kTempMark = ".tmp-";

// "<file>.tmp-<pid>-<n>", created exclusively: a name no other writer holds. Returns the descriptor, or
// -1 with errno set.
int CreateTempFile(const std::filesystem::path& file, std::filesystem::path& temp) {
    // The atomic counter separates threads and the process id separates processes. A file left by
    // an earlier process with the same id can still hold a name; O_EXCL then fails with EEXIST and
    // the next number is tried.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = file;
        temp += kTempMark + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The name CreateTempFile gives.
bool IsTempName(std::string_view name) {
    // The last mark counts, since the file's own name may contain one. For "save.dat.tmp-42-7" the
    // rest is "42-7" and both halves are digits, so it matches; "save.dat.tmp-42-7.bak" fails on
    // "7.bak". A mark at position 0 has no file name before it and is refused.
    const std::size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0)
        return false;
    const std::string_view rest = name.substr(mark + std::strlen(kTempMark));
    const std::size_t dash = rest.find('-');
    return dash != std::string_view::npos && IsDigits(rest.substr(0, dash)) &&
           IsDigits(rest.substr(dash + 1));
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, FileSync sync) {
    // A bare name such as "save.dat" has no parent path, and opening an empty path would fail, so
    // the current folder stands in.
    std::filesystem::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    std::filesystem::path temp;
    const int fd = CreateTempFile(file, temp);
    if (fd < 0)
        return Describe("cannot create", temp);
    if (!WriteAll(fd, contents)) {
        std::string error = Describe("cannot write", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return error;
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the new
    // name pointing at missing contents.
    if (sync == FileSync::Durable && ::fsync(fd) != 0) {
        std::string error = Describe("cannot sync", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return error;
    }
    // Some file systems report a failed write only at close, so its result is checked before the
    // old file is replaced.
    if (::close(fd) != 0) {
        std::string error = Describe("cannot close", temp);
        ::unlink(temp.c_str());
        return error;
    }
    // The temporary file lies beside the target because rename cannot cross file systems.
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string error = Describe("cannot replace", file);
        ::unlink(temp.c_str());
        return error;
    }
    if (sync == FileSync::Fast)
        return {};
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return Describe("cannot open folder", folder);
    const bool synced = ::fsync(dirFd) == 0;
    std::string error = synced ? std::string() : Describe("cannot sync folder", folder);
    ::close(dirFd);
    return error;
}

std::string WriteWholeFile(const std::filesystem::path& file, std::string_view contents) {
    struct stat info {};
    // lstat does not follow links, so a link is not taken for a regular file: it is kept and its
    // target is written, where a rename would replace the link itself.
    if (::lstat(file.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return WriteFileAtomically(file, contents);
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Describe("cannot open", file);
    std::string error = WriteAll(fd, contents) ? std::string() : Describe("cannot write", file);
    // A write error is the earlier cause, so a close error is reported only when there was none.
    if (::close(fd) != 0 && error.empty())
        error = Describe("cannot close", file);
    return error;
}

void RemoveLeftoverTempFiles(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code forms do not throw: a folder that cannot be opened ends the loop at once.
    // Errors on a single entry go to typeError, so one failed removal does not stop the rest.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        // is_regular_file follows links, so links need the separate test to be left alone.
        if (IsTempName(it->path().filename().string()) && it->is_regular_file(typeError) &&
            !it->is_symlink(typeError))
            std::filesystem::remove(it->path(), typeError);
    }
}

// Has no size limit, and leaves out unchanged when the file cannot be opened.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = std::move(buffer).str();
    return !in.bad();
}

BoundedRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    BoundedRead result;
    // Non-blocking, so that opening a pipe with no writer returns at once instead of waiting for one.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT ? BoundedRead::Status::Missing : BoundedRead::Status::Unreadable;
        result.error = std::strerror(errno);
        return result;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        result.status = BoundedRead::Status::Unreadable;
        result.error = std::strerror(errno);
    } else if (S_ISDIR(info.st_mode)) {
        result.status = BoundedRead::Status::Folder;
    } else if (!S_ISREG(info.st_mode)) {
        result.status = BoundedRead::Status::NotRegular;
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.status = BoundedRead::Status::TooLarge;
    } else {
        // The file may grow while it is read: the bound holds for what is read, not for what fstat said.
        result.status = BoundedRead::Status::Ok;
        result.text.reserve(static_cast<std::size_t>(info.st_size));
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                result.status = BoundedRead::Status::Unreadable;
                result.error = std::strerror(errno);
                break;
            }
            if (n == 0)
                break;
            // Tested before appending, so text never exceeds maxBytes. With a limit of 100000, a
            // first chunk of 65536 fits, but a second of 40000 would make 105536 and ends the read
            // as TooLarge.
            if (result.text.size() + static_cast<std::size_t>(n) > maxBytes) {
                result.status = BoundedRead::Status::TooLarge;
                break;
            }
            result.text.append(chunk, static_cast<std::size_t>(n));
        }
        // A partial text is dropped, so text holds bytes only with Ok.
        if (result.status != BoundedRead::Status::Ok)
            result.text.clear();
    }
    ::close(fd);
    return result;
}

}  // namespace engine
