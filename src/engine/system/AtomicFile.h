#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

// Whole-file replacement that survives crashes: write a temporary file in the same folder, flush and
// fsync it, rename it over the target, then fsync the folder so the rename itself is durable.
namespace engine {

// Returns an empty string on success, else a description of what failed (the old file is untouched).
// Every write goes through a temporary file of its own ("<file>.tmp-<pid>-<n>"), so two writers of the
// same file, in one process or in two, never write into each other's temporary file.
// FileSync::Fast leaves out both syncs: the replacement stays whole and atomic for every reader, but
// after a power cut the file may be the old one or empty. For files that can be made again (caches).
enum class FileSync { Durable, Fast };
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                FileSync sync = FileSync::Durable);

// Writes a whole file, reporting every failure (a full disk, /dev/full) as WriteFileAtomically does:
// a regular file, or a new one, is replaced atomically, so a failure leaves the old file or none, never
// a cut or empty one; anything else in its place (a device such as /dev/stdout, a pipe, a link) is
// written straight into.
std::string WriteWholeFile(const std::filesystem::path& file, std::string_view contents);

// Removes the temporary files that writers killed mid-write left in a folder. Only for a folder no
// other process writes to (the data folder once its lock is held).
void RemoveLeftoverTempFiles(const std::filesystem::path& folder);

// Reads a whole file. Returns false when it cannot be opened.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out);

// A read that cannot be made to block or to run away: a pipe, a device or a folder is not read at all,
// and no more than a given number of bytes is.
struct BoundedRead {
    enum class Status { Ok, Missing, Folder, NotRegular, TooLarge, Unreadable };
    Status status = Status::Missing;
    std::string text;   // the file's bytes, with Ok
    std::string error;  // the system's reason, with Unreadable
};
BoundedRead ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
