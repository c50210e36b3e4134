#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Whole-file replacement that survives crashes: write a temporary file in the same folder, flush and
// fsync it, rename it over the target, then fsync the folder so the rename itself is durable.
namespace engine {

// Returns an empty string on success, else a description of what failed (the old file is untouched).
std::string WriteFileAtomically(const std::filesystem::path& file, std::string_view contents);

// Reads a whole file. Returns false when it cannot be opened.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out);

}  // namespace engine
