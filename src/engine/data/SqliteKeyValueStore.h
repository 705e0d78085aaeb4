#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "engine/data/KeyValueStore.h"
#include "engine/data/SqliteHandle.h"

namespace engine {

class WalCheckpointer;

// Save format versions, stored in meta.format_version. Append only: a later version migrates older saves.
enum class SaveFormat : int {
    KindedValues = 1,  // kv(key, kind, value) with kind 'int', 'float' or 'string'
};
inline constexpr SaveFormat kCurrentSaveFormat = SaveFormat::KindedValues;

// The game's save: one SQLite file in WAL mode with synchronous=NORMAL, so every set outside a transaction is
// committed (and survives the process being killed) when it returns, and a transaction's writes when it
// commits. Checkpoints run on a thread of their own, so a set never waits for one. Use from one thread.
//
// A write the file refuses (full disk, I/O error, a file taken away) is kept in memory: reads answer with it,
// and the next write or transaction stores it together with its own values. The failure is logged once per
// kind, and once more when writing works again.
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
    // Wakes the checkpoint thread for a pass now; never waits for the sync.
    void RequestCheckpoint() override;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes held in memory because the file refused them (0 when the file holds everything).
    size_t UnsavedCount() const { return m_unsaved.writes.size() + (m_unsaved.clearedAll ? 1 : 0); }

protected:
    void BeginWrites() override;
    bool CommitWrites() override;
    void RollbackWrites() override;

private:
    using Value = std::variant<int32_t, float, std::string>;
    // Writes the file may not hold yet, by key: a value, or nullopt for a deleted key.
    struct Overlay {
        std::map<std::string, std::optional<Value>, std::less<>> writes;
        bool clearedAll = false;  // DeleteAll came first
        bool empty() const { return writes.empty() && !clearedAll; }
    };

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
    // What memory holds for key while the file may lag behind: nullopt = ask the file; null = absent.
    std::optional<const Value*> Pending(std::string_view key) const;
    template <class T>
    T GetValue(std::string_view key, T defaultValue, ValueKind wanted) const;

    // One write (a value or, for nullopt, a deletion): joins the open transaction, or commits at once.
    void Write(std::string_view key, std::optional<Value> value);
    // Runs the statement of one write; false (reported) when SQLite refuses it.
    bool StepWrite(std::string_view key, const std::optional<Value>& value);
    // Binds key (and a value's kind and value) to one of the keyed statements and runs it.
    bool StepKeyed(const SqliteStatement& statement, std::string_view key, const Value* value,
                   const char* what);
    bool StepDeleteAll();
    bool StepControl(const SqliteStatement& statement, const char* what);
    // After a refused statement inside a transaction: the rest of it is kept in memory only.
    void FailTransaction();
    void EndSqlTransaction();
    void ReportFailure(int rc, std::string_view what, std::string_view key);
    void ReportSuccess();

    // The file at m_path is still the one this store writes: true when it is (or was put back).
    bool CheckFileInPlace();
    void RememberFile();
    // Writes everything this connection holds into a new save at `to`, then (for the save's own path)
    // continues on it; false when that place cannot take a file.
    bool WriteCopyTo(const std::filesystem::path& to);
    // Continues on the copy at `fresh`, moved to the save's path.
    bool ReopenAtPath(const std::filesystem::path& fresh);

    std::filesystem::path m_path;
    SqliteConnection m_db;
    SqliteStatement m_read;
    SqliteStatement m_update;  // a write to a key the file holds
    SqliteStatement m_insert;  // a write to a new key
    SqliteStatement m_delete;
    SqliteStatement m_deleteAll;
    SqliteStatement m_begin;
    SqliteStatement m_commit;
    SqliteStatement m_rollback;

    Overlay m_unsaved;      // refused by the file, retried with the next write
    Overlay m_transaction;  // the open transaction's own writes
    bool m_sqlTransaction = false;
    bool m_transactionFailed = false;
    std::set<int> m_failureKinds;  // SQLite's primary codes reported since the last write that worked
    uint64_t m_fileDevice = 0;     // the file this connection writes, to notice it taken away
    uint64_t m_fileInode = 0;
    bool m_fileGone = false;
    // Declared last: stopped before the statements and the connection go.
    std::unique_ptr<WalCheckpointer> m_checkpointer;
};

}  // namespace engine
