#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// SQLite's unix file layer takes paths of at most 512 bytes; the system takes far longer ones. A longer
// save path reaches SQLite as "/proc/self/fd/<folder>/<name>", through a descriptor of the save's folder
// that stays open for the process, and a file layer that keeps that name as it is (the unix one would
// follow the link back to the long path).
struct SqlitePath {
    std::string name;           // what to give sqlite3_open_v2
    const char* vfs = nullptr;  // the file layer to give it, null for the default one
};

// The name and file layer for `path`; nullopt with error set when its folder cannot be opened.
std::optional<SqlitePath> SqlitePathFor(const std::filesystem::path& path, std::string& error);

}  // namespace engine
