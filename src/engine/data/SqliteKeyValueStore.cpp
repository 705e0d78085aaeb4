#include "engine/data/SqliteKeyValueStore.h"

#include <sys/stat.h>

#include <limits>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/data/SaveFileOps.h"
#include "engine/data/WalCheckpointer.h"

namespace engine {
namespace {

// Long enough for the checkpoint connection to finish whatever it holds; it never holds the writer lock.
constexpr int kBusyTimeoutMs = 5000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
    "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value NOT NULL);";

enum class Health { Sound, Damaged, Failed };

// Runs the integrity check. Damaged: not a database or failing the check (reason says how); Failed: the
// file could not be read at all (reason is SQLite's message).
Health CheckHealth(sqlite3* db, std::string& reason) {
    std::string error;
    SqliteStatement check = PrepareSqlite(db, "PRAGMA integrity_check", error);
    int rc = check ? sqlite3_step(check.get()) : sqlite3_errcode(db);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        const std::string first = text ? text : "";
        if (first == "ok") return Health::Sound;
        reason = "integrity check: " + first;
        return Health::Damaged;
    }
    reason = check ? sqlite3_errmsg(db) : error;
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Health::Damaged : Health::Failed;
}

// Opens path and checks it; on Sound the connection is in db.
Health OpenChecked(const std::filesystem::path& path, SqliteConnection& db, std::string& reason) {
    db = OpenSqlite(path, reason);
    if (!db) return Health::Failed;
    sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
    // Closing a connection normally checkpoints and deletes the -wal: neither may touch a damaged save.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    const Health health = CheckHealth(db.get(), reason);
    if (health != Health::Sound) {
        db.reset();
        return health;
    }
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return health;
}

// A database that holds tables but no kv(key, kind, value) belongs to some other program: refuse it
// before writing anything into it.
bool CheckIsSaveOrEmpty(sqlite3* db, std::string& error) {
    SqliteStatement count = PrepareSqlite(db, "SELECT count(*) FROM sqlite_master", error);
    if (!count) return false;
    if (sqlite3_step(count.get()) != SQLITE_ROW) {
        error = sqlite3_errmsg(db);
        return false;
    }
    if (sqlite3_column_int(count.get(), 0) == 0) return true;
    if (PrepareSqlite(db, "SELECT key, kind, value FROM kv", error)) return true;
    error = "it is a database but not a save of this game (" + error + ")";
    return false;
}

bool SetUpJournal(sqlite3* db, std::string& error) {
    SqliteStatement mode = PrepareSqlite(db, "PRAGMA journal_mode=WAL", error);
    if (!mode) return false;
    if (sqlite3_step(mode.get()) != SQLITE_ROW) {
        error = sqlite3_errmsg(db);
        return false;
    }
    const auto* modeText = reinterpret_cast<const char*>(sqlite3_column_text(mode.get(), 0));
    if (!modeText || std::string_view(modeText) != "wal") {
        error = fmt::format("cannot switch to WAL journal mode (still {})", modeText ? modeText : "unknown");
        return false;
    }
    if (!ExecSqlite(db, "PRAGMA synchronous=NORMAL", error)) return false;
    // Checkpoints belong to the background connection: one inside a commit waits for a sync.
    sqlite3_wal_autocheckpoint(db, 0);
    return true;
}

// Creates the tables and the format version; refuses a save from a newer version of the game.
bool SetUpSchema(sqlite3* db, std::string& error) {
    // Taking the write lock up front also proves the file and its directory are writable.
    const std::string setup = fmt::format(
        "BEGIN IMMEDIATE;{}INSERT OR IGNORE INTO meta(key, value) VALUES('format_version', {});COMMIT;",
        kSchema, static_cast<int>(kCurrentSaveFormat));
    if (!ExecSqlite(db, setup.c_str(), error)) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    SqliteStatement version = PrepareSqlite(db, "SELECT value FROM meta WHERE key = 'format_version'", error);
    if (!version) return false;
    if (sqlite3_step(version.get()) != SQLITE_ROW ||
        sqlite3_column_type(version.get(), 0) != SQLITE_INTEGER) {
        error = "its format version is missing or not a number";
        return false;
    }
    const int64_t format = sqlite3_column_int64(version.get(), 0);
    if (format > static_cast<int>(kCurrentSaveFormat)) {
        error =
            fmt::format("it was written by a newer version of the game (save format {}, this build reads {})",
                        format, static_cast<int>(kCurrentSaveFormat));
        return false;
    }
    // Older formats would be migrated here; there are none yet.
    return true;
}

// The checkpoint thread's one write, to start the WAL over off the game's thread (a count nothing reads).
constexpr const char* kRestartWrite =
    "INSERT INTO meta(key, value) VALUES('wal_restarts', 1) "
    "ON CONFLICT(key) DO UPDATE SET value = value + 1";

// Beside SQLite's result codes in the reported kinds of failure.
constexpr int kCheckpointFailure = -1;

int OnWalCommit(void* checkpointer, sqlite3*, const char*, int walPages) {
    static_cast<WalCheckpointer*>(checkpointer)->NoteCommit(walPages);
    return SQLITE_OK;
}

// The kind column's texts, by ValueKind. Stored in every save: never change them.
constexpr const char* kKindTexts[] = {"int", "float", "string"};

const char* KindText(ValueKind kind) {
    return kKindTexts[static_cast<int>(kind)];
}

const char* SqliteTypeName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "integer";
        case SQLITE_FLOAT:
            return "real";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "blob";
        default:
            return "null";
    }
}

}  // namespace

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::Open(const std::filesystem::path& path) {
    OpenResult result;
    std::string reason;
    if (!PrepareSaveFile(path, result.error)) return result;

    SqliteConnection db;
    Health health = OpenChecked(path, db, reason);
    if (health == Health::Damaged) {
        const int64_t seconds = Clock::Current().NowUtcNanos() / 1'000'000'000;
        std::string moveError;
        std::optional<std::filesystem::path> moved = MoveDamagedSaveAside(path, seconds, moveError);
        if (!moved) {
            result.error = fmt::format("the save file {} is damaged ({}) and could not be moved aside: {}",
                                       path.string(), reason, moveError);
            return result;
        }
        result.movedAside = moved->string();
        Log::Error("save file {} is damaged ({}): moved it to {} and started a new save", path.string(),
                   reason, result.movedAside);
        if (!PrepareSaveFile(path, result.error)) return result;
        health = OpenChecked(path, db, reason);
    }
    if (health != Health::Sound) {
        result.error = fmt::format("cannot open the save file {}: {}", path.string(), reason);
        return result;
    }

    std::unique_ptr<SqliteKeyValueStore> store(new SqliteKeyValueStore(path, std::move(db)));
    if (!store->Initialise(reason)) {
        result.error = fmt::format("cannot use the save file {}: {}", path.string(), reason);
        return result;
    }
    store->RememberFile();
    result.store = std::move(store);
    return result;
}

SqliteKeyValueStore::SqliteKeyValueStore(std::filesystem::path path, SqliteConnection db)
    : m_path(std::move(path)), m_db(std::move(db)) {}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (m_fileGone && !CheckFileInPlace()) {
        // The place is still taken: the progress goes beside it rather than with the deleted file.
        const int64_t seconds = Clock::Current().NowUtcNanos() / 1'000'000'000;
        const std::filesystem::path aside = fmt::format("{}.recovered-{}", m_path.string(), seconds);
        if (WriteCopyTo(aside)) {
            Log::Error("save: {} is not a file the game can write; the progress is kept in {}",
                       m_path.string(), aside.string());
        } else {
            Log::Error(
                "save: {} is not a file the game can write, nor is {}: the progress of this run is lost",
                m_path.string(), aside.string());
        }
    }
    if (m_unsaved.empty()) return;
    // A last try, so that a disk that came back in the meantime still receives everything.
    Transaction last(*this);
    if (!last.Commit()) {
        Log::Error("save: {} values could not be stored in {} and are lost", UnsavedCount(), m_path.string());
    }
}

bool SqliteKeyValueStore::Initialise(std::string& error) {
    sqlite3* db = m_db.get();
    if (!CheckIsSaveOrEmpty(db, error) || !SetUpJournal(db, error) || !SetUpSchema(db, error)) return false;

    if (!(m_read = PrepareSqlite(db, "SELECT kind, value FROM kv WHERE key = ?1", error)) ||
        !(m_update = PrepareSqlite(db, "UPDATE kv SET kind = ?2, value = ?3 WHERE key = ?1", error)) ||
        !(m_insert = PrepareSqlite(db, "INSERT INTO kv(key, kind, value) VALUES(?1, ?2, ?3)", error)) ||
        !(m_delete = PrepareSqlite(db, "DELETE FROM kv WHERE key = ?1", error)) ||
        !(m_deleteAll = PrepareSqlite(db, "DELETE FROM kv", error)) ||
        !(m_begin = PrepareSqlite(db, "BEGIN IMMEDIATE", error)) ||
        !(m_commit = PrepareSqlite(db, "COMMIT", error)) ||
        !(m_rollback = PrepareSqlite(db, "ROLLBACK", error))) {
        return false;
    }

    m_checkpointer = WalCheckpointer::Start(m_path, kBusyTimeoutMs, kRestartWrite, error);
    if (!m_checkpointer) return false;
    // Replaces SQLite's own automatic-checkpoint hook (already off).
    sqlite3_wal_hook(db, &OnWalCommit, m_checkpointer.get());
    return true;
}

SqliteKeyValueStore::Row SqliteKeyValueStore::FindRow(const StatementUse& use, std::string_view key) const {
    if (!m_db) return Row::Absent;
    BindText(use.get(), 1, key);
    const int rc = sqlite3_step(use.get());
    if (rc == SQLITE_ROW) return Row::Found;
    if (rc == SQLITE_DONE) return Row::Absent;
    Log::Error("save: cannot read key \"{}\": {}", key, sqlite3_errmsg(m_db.get()));
    return Row::Failed;
}

std::optional<ValueKind> SqliteKeyValueStore::RowKind(const StatementUse& use, std::string_view key) const {
    sqlite3_stmt* s = use.get();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    const std::string_view kindText = text ? text : "";
    const int type = sqlite3_column_type(s, 1);
    if (kindText == KindText(ValueKind::Int) && type == SQLITE_INTEGER) {
        const int64_t v = sqlite3_column_int64(s, 1);
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
            return ValueKind::Int;
        }
    } else if (kindText == KindText(ValueKind::Float) && type == SQLITE_FLOAT) {
        return ValueKind::Float;
    } else if (kindText == KindText(ValueKind::String) && type == SQLITE_TEXT) {
        return ValueKind::String;
    }
    // Only an edit from outside the game gets here.
    Log::Error("save: key \"{}\" holds a damaged value (kind \"{}\", stored as {}): using the default", key,
               kindText, SqliteTypeName(type));
    return std::nullopt;
}

bool SqliteKeyValueStore::FindValue(const StatementUse& use, std::string_view key, ValueKind wanted) const {
    if (FindRow(use, key) != Row::Found) return false;
    const std::optional<ValueKind> kind = RowKind(use, key);
    if (!kind) return false;
    if (*kind != wanted) {
        WarnWrongKind(key, wanted, *kind);
        return false;
    }
    return true;
}

std::optional<const SqliteKeyValueStore::Value*> SqliteKeyValueStore::Pending(std::string_view key) const {
    for (const Overlay* overlay : {&m_transaction, &m_unsaved}) {
        if (overlay->empty()) continue;
        auto it = overlay->writes.find(key);
        if (it != overlay->writes.end()) return it->second ? &*it->second : nullptr;
        if (overlay->clearedAll) return nullptr;
    }
    return std::nullopt;
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    if (std::optional<const Value*> pending = Pending(key)) return *pending != nullptr;
    StatementUse use(m_read.get());
    return FindRow(use, key) == Row::Found;
}

std::optional<ValueKind> SqliteKeyValueStore::KindOf(std::string_view key) const {
    if (std::optional<const Value*> pending = Pending(key)) {
        if (*pending == nullptr) return std::nullopt;
        return static_cast<ValueKind>((*pending)->index());
    }
    StatementUse use(m_read.get());
    if (FindRow(use, key) != Row::Found) return std::nullopt;
    return RowKind(use, key);
}

template <class T>
T SqliteKeyValueStore::GetValue(std::string_view key, T defaultValue, ValueKind wanted) const {
    std::optional<const Value*> pending = Pending(key);
    if (*pending == nullptr) return defaultValue;
    if (const T* value = std::get_if<T>(*pending)) return *value;
    WarnWrongKind(key, wanted, static_cast<ValueKind>((*pending)->index()));
    return defaultValue;
}

int32_t SqliteKeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
    if (Pending(key)) return GetValue<int32_t>(key, defaultValue, ValueKind::Int);
    StatementUse use(m_read.get());
    if (!FindValue(use, key, ValueKind::Int)) return defaultValue;
    return static_cast<int32_t>(sqlite3_column_int64(use.get(), 1));
}

float SqliteKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    if (Pending(key)) return GetValue<float>(key, defaultValue, ValueKind::Float);
    StatementUse use(m_read.get());
    if (!FindValue(use, key, ValueKind::Float)) return defaultValue;
    return static_cast<float>(sqlite3_column_double(use.get(), 1));
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (Pending(key)) return GetValue<std::string>(key, std::string(defaultValue), ValueKind::String);
    StatementUse use(m_read.get());
    if (!FindValue(use, key, ValueKind::String)) return std::string(defaultValue);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(use.get(), 1));
    const int bytes = sqlite3_column_bytes(use.get(), 1);
    return text ? std::string(text, static_cast<size_t>(bytes)) : std::string();
}

void SqliteKeyValueStore::SetInt(std::string_view key, int32_t value) {
    Write(key, Value(value));
}

void SqliteKeyValueStore::SetFloat(std::string_view key, float value) {
    Write(key, Value(value));
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    Write(key, Value(std::string(value)));
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    Write(key, std::nullopt);
}

void SqliteKeyValueStore::DeleteAll() {
    if (!InTransaction()) {
        Transaction alone(*this);
        DeleteAll();
        alone.Commit();
        return;
    }
    m_transaction = Overlay{{}, true};
    if (!m_transactionFailed && !StepDeleteAll()) FailTransaction();
}

void SqliteKeyValueStore::Write(std::string_view key, std::optional<Value> value) {
    if (InTransaction()) {
        auto [it, added] = m_transaction.writes.insert_or_assign(std::string(key), std::move(value));
        if (!m_transactionFailed && !StepWrite(key, it->second)) FailTransaction();
        return;
    }
    if (!m_unsaved.empty()) {
        // What the file refused before goes in with this write, all or nothing.
        Transaction alone(*this);
        Write(key, std::move(value));
        alone.Commit();
        return;
    }
    if (StepWrite(key, value)) {
        ReportSuccess();
        return;
    }
    m_unsaved.writes.insert_or_assign(std::string(key), std::move(value));
}

bool SqliteKeyValueStore::StepWrite(std::string_view key, const std::optional<Value>& value) {
    if (!m_db) return false;  // the file could not be opened again: memory holds everything
    if (!value) return StepKeyed(m_delete, key, nullptr, "delete");
    // An update first: a key the save holds already (nearly every write) is then one row changed in place,
    // where an insert-or-update tries the insert, meets the key's conflict, and only then updates.
    if (!StepKeyed(m_update, key, &*value, "write")) return false;
    if (sqlite3_changes(m_db.get()) > 0) return true;
    return StepKeyed(m_insert, key, &*value, "write");
}

bool SqliteKeyValueStore::StepKeyed(const SqliteStatement& statement, std::string_view key,
                                    const Value* value, const char* what) {
    StatementUse use(statement.get());
    sqlite3_stmt* s = use.get();
    BindText(s, 1, key);
    if (value) {
        sqlite3_bind_text(s, 2, KindText(static_cast<ValueKind>(value->index())), -1, SQLITE_STATIC);
        if (const auto* i = std::get_if<int32_t>(value)) {
            sqlite3_bind_int(s, 3, *i);
        } else if (const auto* f = std::get_if<float>(value)) {
            sqlite3_bind_double(s, 3, static_cast<double>(*f));
        } else {
            BindText(s, 3, std::get<std::string>(*value));
        }
    }
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_DONE) return true;
    ReportFailure(rc, what, key);
    return false;
}

bool SqliteKeyValueStore::StepDeleteAll() {
    if (!m_db) return false;
    StatementUse use(m_deleteAll.get());
    const int rc = sqlite3_step(use.get());
    if (rc == SQLITE_DONE) return true;
    ReportFailure(rc, "delete all keys in", "");
    return false;
}

bool SqliteKeyValueStore::StepControl(const SqliteStatement& statement, const char* what) {
    if (!m_db) return false;
    StatementUse use(statement.get());
    const int rc = sqlite3_step(use.get());
    if (rc == SQLITE_DONE) return true;
    ReportFailure(rc, what, "");
    return false;
}

void SqliteKeyValueStore::BeginWrites() {
    m_transaction = Overlay{};
    m_transactionFailed = false;
    m_sqlTransaction = StepControl(m_begin, "begin writing");
    if (!m_sqlTransaction) {
        m_transactionFailed = true;
        return;
    }
    // Earlier refused writes first, so that the transaction's own values win.
    if (m_unsaved.clearedAll && !StepDeleteAll()) {
        FailTransaction();
        return;
    }
    for (const auto& [key, value] : m_unsaved.writes) {
        if (!StepWrite(key, value)) {
            FailTransaction();
            return;
        }
    }
}

bool SqliteKeyValueStore::CommitWrites() {
    if (!m_transactionFailed && StepControl(m_commit, "commit")) {
        m_sqlTransaction = false;
        m_unsaved = Overlay{};
        m_transaction = Overlay{};
        ReportSuccess();
        CheckFileInPlace();
        return true;
    }
    EndSqlTransaction();
    // Memory keeps every value the file refused; the next write tries them again.
    if (m_transaction.clearedAll) m_unsaved = Overlay{{}, true};
    for (auto& [key, value] : m_transaction.writes)
        m_unsaved.writes.insert_or_assign(key, std::move(value));
    m_transaction = Overlay{};
    return false;
}

void SqliteKeyValueStore::RollbackWrites() {
    EndSqlTransaction();
    m_transaction = Overlay{};
}

void SqliteKeyValueStore::FailTransaction() {
    m_transactionFailed = true;
    // SQLite ends a transaction on its own after some failures (a full disk, an I/O error).
    if (!m_db || sqlite3_get_autocommit(m_db.get())) m_sqlTransaction = false;
}

void SqliteKeyValueStore::EndSqlTransaction() {
    if (m_db && m_sqlTransaction && !sqlite3_get_autocommit(m_db.get())) {
        StatementUse use(m_rollback.get());
        sqlite3_step(use.get());
    }
    m_sqlTransaction = false;
}

void SqliteKeyValueStore::ReportFailure(int rc, std::string_view what, std::string_view key) {
    // A full disk fails every write of every save: one line per kind of failure, not per key.
    if (!m_failureKinds.insert(rc & 0xff).second) return;
    const std::string target =
        key.empty() ? m_path.string() : fmt::format("key \"{}\" in {}", key, m_path.string());
    Log::Error("save: cannot {} {}: {}; playing on from memory, the next save tries again", what, target,
               sqlite3_errmsg(m_db.get()));
}

void SqliteKeyValueStore::ReportSuccess() {
    if (m_failureKinds.empty()) return;
    m_failureKinds.clear();
    Log::Info("save: writing {} works again; every value is stored", m_path.string());
}

void SqliteKeyValueStore::RememberFile() {
    struct stat info {};
    if (::stat(m_path.c_str(), &info) != 0) return;
    m_fileDevice = static_cast<uint64_t>(info.st_dev);
    m_fileInode = static_cast<uint64_t>(info.st_ino);
}

bool SqliteKeyValueStore::CheckFileInPlace() {
    struct stat info {};
    const bool present = ::stat(m_path.c_str(), &info) == 0;
    if (present && static_cast<uint64_t>(info.st_dev) == m_fileDevice &&
        static_cast<uint64_t>(info.st_ino) == m_fileInode) {
        return true;
    }
    if (!m_fileGone) {
        m_fileGone = true;
        Log::Error(
            "save: the save file {} was {} while the game ran; playing on, the game writes it again "
            "as soon as the place is free",
            m_path.string(), present ? "replaced" : "deleted");
    }
    // Only a free place is written: whatever took it is not the game's to overwrite.
    if (present) return false;
    const std::filesystem::path fresh = m_path.string() + ".new";
    if (!WriteCopyTo(fresh)) return false;
    if (!ReopenAtPath(fresh)) return false;
    m_fileGone = false;
    Log::Info("save: wrote the save file {} again with every value", m_path.string());
    return true;
}

bool SqliteKeyValueStore::WriteCopyTo(const std::filesystem::path& to) {
    if (!m_db) return false;
    std::string error;
    // Created first, for the owner only, as every save file is.
    if (!PrepareSaveFile(to, error)) return false;
    SqliteConnection copy = OpenSqlite(to, error);
    if (!copy) return false;
    sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", m_db.get(), "main");
    if (!backup) return false;
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    return rc == SQLITE_DONE;
}

bool SqliteKeyValueStore::ReopenAtPath(const std::filesystem::path& fresh) {
    // Everything of the old connection goes first: closing it removes the -wal and -shm beside the path,
    // which must be its own and not the new file's.
    m_checkpointer.reset();
    for (SqliteStatement* statement :
         {&m_read, &m_update, &m_insert, &m_delete, &m_deleteAll, &m_begin, &m_commit, &m_rollback})
        statement->reset();
    m_db.reset();
    std::string reason;
    std::error_code ec;
    std::filesystem::rename(fresh, m_path, ec);
    if (ec) reason = ec.message();
    if (ec || !PrepareSaveFile(m_path, reason) || OpenChecked(m_path, m_db, reason) != Health::Sound ||
        !Initialise(reason)) {
        m_db.reset();
        Log::Error("save: cannot use the new save file {}: {}", m_path.string(), reason);
        return false;
    }
    RememberFile();
    return true;
}

void SqliteKeyValueStore::RequestCheckpoint() {
    if (m_fileGone) CheckFileInPlace();
    if (m_checkpointer) m_checkpointer->RequestPass();
}

void SqliteKeyValueStore::Checkpoint() {
    if (m_fileGone) CheckFileInPlace();
    if (!m_checkpointer) return;
    std::string error;
    if (m_checkpointer->CheckpointNow(error)) return;
    // Once until writing works again, as the writes' own failures: the pages stay safe in the journal.
    if (!m_failureKinds.insert(kCheckpointFailure).second) return;
    Log::Error("save: checkpoint of {} failed: {}; the journal keeps every value until one works",
               m_path.string(), error);
}

}  // namespace engine
