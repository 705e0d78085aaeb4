#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/data/KeyValueStore.h"

namespace engine {

// A whole save at once, for the save tools (export, import, backups): every kv row as it is stored, read
// from or written to a save file on its own connection.

// One stored value: int32_t for 'int', double for 'float' (as SQLite keeps it), text for 'string'.
using SaveValue = std::variant<int32_t, double, std::string>;

struct SaveEntry {
    std::string key;
    SaveValue value;

    ValueKind kind() const { return static_cast<ValueKind>(value.index()); }
    bool operator==(const SaveEntry&) const = default;
};

struct SaveSnapshot {
    int formatVersion = 0;
    std::vector<SaveEntry> entries;  // sorted by key
};

// The kind column's text of a kind ("int", "float", "string"), and back.
const char* SaveKindText(ValueKind kind);
std::optional<ValueKind> SaveKindFromText(std::string_view text);

// Reads every row of an existing save file without writing to it. Fails (error names the file, and the key
// when one row is damaged) when the file is missing, not a save of this game, or fails the integrity check.
std::optional<SaveSnapshot> ReadSaveSnapshot(const std::filesystem::path& path, std::string& error);

// Replaces every row of the save file with entries in one transaction: afterwards the save holds exactly
// entries, or (on failure, with error set) exactly what it held before.
bool ReplaceSaveEntries(const std::filesystem::path& path, const std::vector<SaveEntry>& entries,
                        std::string& error);

// Copies the save file, journal included, to `to` with SQLite's online backup while other connections may
// be using it. The copy appears whole or not at all (written beside `to` first, then renamed), with mode
// 0600.
bool CopySaveFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

}  // namespace engine
