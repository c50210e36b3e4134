#include "engine/system/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::string Describe(const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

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

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view contents) {
    std::filesystem::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    // One writer per file, so a fixed temporary name is enough; a leftover from a crash is overwritten.
    std::filesystem::path temp = file;
    temp += ".tmp";

    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return Describe("cannot create", temp);
    if (!WriteAll(fd, contents)) {
        std::string error = Describe("cannot write", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return error;
    }
    if (::fsync(fd) != 0) {
        std::string error = Describe("cannot sync", temp);
        ::close(fd);
        ::unlink(temp.c_str());
        return error;
    }
    if (::close(fd) != 0) {
        std::string error = Describe("cannot close", temp);
        ::unlink(temp.c_str());
        return error;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        std::string error = Describe("cannot replace", file);
        ::unlink(temp.c_str());
        return error;
    }
    // Make the rename itself durable.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return Describe("cannot open folder", folder);
    const bool synced = ::fsync(dirFd) == 0;
    std::string error = synced ? std::string() : Describe("cannot sync folder", folder);
    ::close(dirFd);
    return error;
}

bool ReadWholeFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    out = std::move(buffer).str();
    return !in.bad();
}

}  // namespace engine
