/*
 * Reads, rewrites and copies whole save files, each operation on its own short-lived SQLite
 * connection. All three go through OpenSound first, so no data is taken from or written to a file
 * that fails the integrity check or lacks the kv table. A read turns rows into typed entries and
 * gives up at the first one that does not fit its kind; a rewrite runs in a single transaction; a
 * copy is built under a temporary name and renamed when complete.
 */
#include "engine/data/SaveSnapshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "engine/data/SqliteHandle.h"

namespace engine {
namespace {

// How long SQLite keeps retrying a locked database before it reports SQLITE_BUSY.
constexpr int kBusyTimeoutMs = 5000;
// The order is fixed: the position is the ValueKind number and also the index of the SaveValue
// alternative, as SaveEntry::kind() casts one to the other. Position 1 is "float", ValueKind 1 and
// double.
constexpr const char* kKindTexts[] = {"int", "float", "string"};

// Opens an existing save file and proves it sound: a database that passes the integrity check and holds
// the kv table.
SqliteConnection OpenSound(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = fmt::format("there is no save file at {}", path.string());
        return nullptr;
    }
    std::string reason;
    SqliteConnection db = OpenSqlite(path, reason);
    if (!db) {
        error = fmt::format("cannot open {}: {}", path.string(), reason);
        return nullptr;
    }
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    SqliteStatement check = PrepareSqlite(db.get(), "PRAGMA integrity_check", reason);
    if (!check || sqlite3_step(check.get()) != SQLITE_ROW) {
        error = fmt::format("{} is not a readable save: {}", path.string(),
                            check ? sqlite3_errmsg(db.get()) : reason);
        return nullptr;
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string_view(verdict) != "ok") {
        error = fmt::format("{} is damaged (integrity check: {})", path.string(), verdict ? verdict : "?");
        return nullptr;
    }
    // Ends the check's statement before the connection is used further or handed to the caller.
    check.reset();
    // Preparing is enough as a test: SQLite resolves table and column names when it compiles a
    // statement, so a missing table or column fails here without reading a row.
    if (!PrepareSqlite(db.get(), "SELECT key, kind, value FROM kv", reason)) {
        error = fmt::format("{} is not a save of this game ({})", path.string(), reason);
        return nullptr;
    }
    return db;
}

// Gives 0 when there is no usable version: no meta table, no such row, a value that is not an
// integer, or one outside 1 to the largest int. A missing version therefore does not make the save
// unreadable.
int ReadFormatVersion(sqlite3* db) {
    std::string error;
    SqliteStatement version = PrepareSqlite(db, "SELECT value FROM meta WHERE key = 'format_version'", error);
    if (!version || sqlite3_step(version.get()) != SQLITE_ROW ||
        sqlite3_column_type(version.get(), 0) != SQLITE_INTEGER) {
        return 0;
    }
    const int64_t v = sqlite3_column_int64(version.get(), 0);
    return v > 0 && v <= std::numeric_limits<int>::max() ? static_cast<int>(v) : 0;
}

// The row's value in its kind, or nullopt when the kind text and the stored type disagree.
std::optional<SaveValue> RowValue(sqlite3_stmt* row) {
    const auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    // A NULL or unknown kind text gives an empty optional, which equals none of the kinds below,
    // so the row ends as nullopt.
    const std::optional<ValueKind> kind = SaveKindFromText(kindText ? kindText : "");
    // The stored type is asked for before the value is fetched, because fetching may convert it
    // and the type is undefined after that.
    const int type = sqlite3_column_type(row, 2);
    if (kind == ValueKind::Int && type == SQLITE_INTEGER) {
        const int64_t v = sqlite3_column_int64(row, 2);
        // SQLite integers have 64 bits, so 2147483648 fits the column but not an int32_t; it is
        // refused rather than cut down to another number.
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        return SaveValue(static_cast<int32_t>(v));
    }
    if (kind == ValueKind::Float && type == SQLITE_FLOAT) return SaveValue(sqlite3_column_double(row, 2));
    if (kind == ValueKind::String && type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        // The length comes from the byte count, not from a terminator, so text with embedded zero
        // bytes survives. The count is read after the text, so that it refers to the UTF-8 form.
        return SaveValue(std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2))));
    }
    return std::nullopt;
}

bool BindValue(sqlite3_stmt* insert, const SaveEntry& entry) {
    BindText(insert, 1, entry.key);
    // SQLITE_STATIC tells SQLite not to copy the text, which is fine for a constant that outlives
    // the statement.
    sqlite3_bind_text(insert, 2, SaveKindText(entry.kind()), -1, SQLITE_STATIC);
    if (const auto* i = std::get_if<int32_t>(&entry.value))
        return sqlite3_bind_int(insert, 3, *i) == SQLITE_OK;
    if (const auto* d = std::get_if<double>(&entry.value))
        return sqlite3_bind_double(insert, 3, *d) == SQLITE_OK;
    return BindText(insert, 3, std::get<std::string>(entry.value)) == SQLITE_OK;
}

// Creates `path` empty with mode 0600, replacing a leftover from an interrupted copy.
bool CreatePrivateFile(const std::filesystem::path& path, std::string& error) {
    ::unlink(path.c_str());
    // O_EXCL makes the call fail if anything has appeared at the path since the unlink. Creating
    // the file before SQLite opens it gives it the private mode before any data is written.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = fmt::format("cannot create {}: {}", path.string(), std::strerror(errno));
        return false;
    }
    ::close(fd);
    return true;
}

bool RunBackup(sqlite3* from, sqlite3* to, std::string& error) {
    // SQLite reports a failed init on the destination connection, so the message is taken from
    // there.
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        error = sqlite3_errmsg(to);
        return false;
    }
    int rc = SQLITE_OK;
    // A writer of the game holding its lock only makes the copy wait a moment.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The -1 copies all remaining pages in one step, and success is SQLITE_DONE, not
        // SQLITE_OK. Busy or locked results are retried up to 100 times with 50 ms between, about
        // 5 seconds of sleep in total.
        rc = sqlite3_backup_step(backup, -1);
        if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // Called whatever the outcome, to release the backup before either connection closes; rc still
    // holds the result of the last step.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        error = sqlite3_errstr(rc);
        return false;
    }
    return true;
}

}  // namespace

const char* SaveKindText(ValueKind kind) {
    return kKindTexts[static_cast<int>(kind)];
}

std::optional<ValueKind> SaveKindFromText(std::string_view text) {
    for (int i = 0; i < 3; ++i)
        if (text == kKindTexts[i]) return static_cast<ValueKind>(i);
    return std::nullopt;
}

std::optional<SaveSnapshot> ReadSaveSnapshot(const std::filesystem::path& path, std::string& error) {
    SqliteConnection db = OpenSound(path, error);
    if (!db) return std::nullopt;
    SaveSnapshot snapshot;
    snapshot.formatVersion = ReadFormatVersion(db.get());
    std::string reason;
    // The ORDER BY is what keeps the snapshot's promise of sorted entries. The statement is
    // declared after the connection, so it is destroyed before it.
    SqliteStatement rows = PrepareSqlite(db.get(), "SELECT key, kind, value FROM kv ORDER BY key", reason);
    if (!rows) {
        error = fmt::format("cannot read {}: {}", path.string(), reason);
        return std::nullopt;
    }
    int rc;
    while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 0));
        const std::string keyText(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(rows.get(), 0)));
        std::optional<SaveValue> value = RowValue(rows.get());
        if (!value) {
            error = fmt::format("{}: key \"{}\" holds a damaged value", path.string(), keyText);
            return std::nullopt;
        }
        snapshot.entries.push_back({keyText, std::move(*value)});
    }
    // The loop stops at any code but SQLITE_ROW, and only SQLITE_DONE means that all rows were
    // seen. Without this test a read error would pass for a shorter save.
    if (rc != SQLITE_DONE) {
        error = fmt::format("cannot read {}: {}", path.string(), sqlite3_errmsg(db.get()));
        return std::nullopt;
    }
    return snapshot;
}

// Only kv is rewritten, so the format version in meta stays as it was. An empty list leaves a save
// with no values.
bool ReplaceSaveEntries(const std::filesystem::path& path, const std::vector<SaveEntry>& entries,
                        std::string& error) {
    SqliteConnection db = OpenSound(path, error);
    if (!db) return false;
    std::string reason;
    // The message is built by the caller before the ROLLBACK runs, which matters because the
    // ROLLBACK would overwrite sqlite3_errmsg. Its own result is ignored, as there may be no
    // transaction when BEGIN itself failed.
    auto fail = [&](const std::string& what) {
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        error = fmt::format("cannot write {}: {}", path.string(), what);
        return false;
    };
    // IMMEDIATE takes the write lock at the start, so a competing writer is met here, before any
    // row is deleted.
    if (!ExecSqlite(db.get(), "BEGIN IMMEDIATE; DELETE FROM kv;", reason)) return fail(reason);
    SqliteStatement insert =
        PrepareSqlite(db.get(), "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3)", reason);
    if (!insert) return fail(reason);
    for (const SaveEntry& entry : entries) {
        StatementUse use(insert.get());
        if (!BindValue(use.get(), entry) || sqlite3_step(use.get()) != SQLITE_DONE) {
            return fail(fmt::format("key \"{}\": {}", entry.key, sqlite3_errmsg(db.get())));
        }
    }
    // The insert statement is finished before the transaction is committed.
    insert.reset();
    if (!ExecSqlite(db.get(), "COMMIT", reason)) return fail(reason);
    return true;
}

bool CopySaveFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error) {
    SqliteConnection source = OpenSound(from, error);
    if (!source) return false;
    // The temporary file lies in the same folder as the target, which keeps the rename within one
    // file system and so atomic. For save-2024-03-05.db it is save-2024-03-05.db.partial.
    const std::filesystem::path partial = to.string() + ".partial";
    if (!CreatePrivateFile(partial, error)) return false;
    std::string reason;
    bool copied = false;
    {
        // The inner scope closes the target connection before the rename, so SQLite no longer has
        // the file open when its name changes.
        SqliteConnection target = OpenSqlite(partial, reason);
        // A copy is one plain file: it leaves WAL mode so that no journal file sits beside it.
        copied = target && RunBackup(source.get(), target.get(), reason) &&
                 ExecSqlite(target.get(), "PRAGMA journal_mode=DELETE", reason);
    }
    std::error_code ec;
    if (copied) std::filesystem::rename(partial, to, ec);
    if (!copied || ec) {
        // The flag tells which step failed: the rename left its message in ec, the earlier steps
        // left theirs in reason. The text is built before the removal below reuses ec.
        error = fmt::format("cannot copy {} to {}: {}", from.string(), to.string(),
                            copied ? ec.message() : reason);
        std::filesystem::remove(partial, ec);
        return false;
    }
    return true;
}

}  // namespace engine
