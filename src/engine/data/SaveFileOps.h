#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// File system steps around opening a save: making its place, and keeping a damaged one.

// Creates the directory and its missing parents (mode 0700); checks that it is a directory.
bool PrepareSaveDirectory(const std::filesystem::path& dir, std::string& error);

// Creates missing parent directories (mode 0700) and the file itself when missing (mode 0600), or checks
// that an existing file is a regular file this process can write. On failure sets error (naming the path).
bool PrepareSaveFile(const std::filesystem::path& path, std::string& error);

// Renames a damaged save and its -wal, -shm and -journal companions to "<name>.corrupt-<seconds>" (a
// companion keeps its suffix after that), never replacing an earlier copy. Returns the new path of the
// save, or nullopt with error set.
std::optional<std::filesystem::path> MoveDamagedSaveAside(const std::filesystem::path& path,
                                                          int64_t unixSeconds, std::string& error);

}  // namespace engine
