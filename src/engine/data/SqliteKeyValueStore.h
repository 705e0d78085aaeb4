#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/KeyValueStore.h"
#include "engine/data/SqliteHandle.h"

namespace engine {

class WalCheckpointer;

// Save format versions, stored in meta.format_version. Append only: a later version migrates older saves.
enum class SaveFormat : int {
    KindedValues = 1,  // kv(key, kind, value) with kind 'int', 'float' or 'string'
};
inline constexpr SaveFormat kCurrentSaveFormat = SaveFormat::KindedValues;

// The game's save: one SQLite file in WAL mode with synchronous=NORMAL, so every set is committed (and
// survives the process being killed) when it returns. Checkpoints run on a thread of their own, so a set
// never waits for one. Use from one thread.
class SqliteKeyValueStore final : public KeyValueStore {
public:
    struct OpenResult {
        std::unique_ptr<SqliteKeyValueStore> store;  // null when the save cannot be used
        std::string error;                           // why, naming the path; empty on success
        std::string movedAside;                      // where a damaged save was moved to; empty if none
    };

    // Opens the save at path, creating it and its directories when missing. A file that is not a
    // database or fails the integrity check is moved aside (never overwritten) and a fresh save started.
    static OpenResult Open(const std::filesystem::path& path);

    // Stops the checkpoint thread and checkpoints.
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool HasKey(std::string_view key) const override;
    std::optional<ValueKind> KindOf(std::string_view key) const override;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;

    void SetInt(std::string_view key, int32_t value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    void Checkpoint() override;

    const std::filesystem::path& Path() const { return m_path; }

private:
    enum class Row { Absent, Found, Failed };

    SqliteKeyValueStore(std::filesystem::path path, SqliteConnection db);
    // Journal, schema, statements and the checkpoint thread; on failure error says why.
    bool Initialise(std::string& error);

    // Steps the read statement for key; on Found the row is current in use.
    Row FindRow(const StatementUse& use, std::string_view key) const;
    // The kind of the current row, checked against the value's SQLite type; nullopt (logged) if damaged.
    std::optional<ValueKind> RowKind(const StatementUse& use, std::string_view key) const;
    // Whether key holds a readable value of the wanted kind (current in use); another kind is warned.
    bool FindValue(const StatementUse& use, std::string_view key, ValueKind wanted) const;
    void BindKind(const StatementUse& use, std::string_view key, ValueKind kind);
    void RunWrite(const StatementUse& use, std::string_view key, const char* what);

    std::filesystem::path m_path;
    SqliteConnection m_db;
    SqliteStatement m_read;
    SqliteStatement m_write;
    SqliteStatement m_delete;
    SqliteStatement m_deleteAll;
    // Declared last: stopped before the statements and the connection go.
    std::unique_ptr<WalCheckpointer> m_checkpointer;
};

}  // namespace engine
