/*
 * Wraps SQLite's C calls so that handles have owners and failures to open, prepare or execute come
 * back as text. OpenSqlite yields the connection the statements are prepared on, and BindText
 * fills in their text parameters.
 */
#include "engine/data/SqliteHandle.h"

#include "engine/data/SqliteLongPaths.h"

namespace engine {
namespace {

// Before SQLite's first use in the process: its allocation statistics take a process-wide mutex on every
// allocation, and nothing here reads them. Refused harmlessly when SQLite is already in use.
void ConfigureSqliteOnce() {
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}

}  // namespace

SqliteConnection OpenSqlite(const std::filesystem::path& path, std::string& error) {
    ConfigureSqliteOnce();
    const std::optional<SqlitePath> name = SqlitePathFor(path, error);
    if (!name) return nullptr;
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(name->name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, name->vfs);
    // Owned before rc is checked, since SQLite usually hands out a handle even when opening fails,
    // and that one must be closed too.
    SqliteConnection db(raw);
    if (rc != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    return db;
}

SqliteStatement PrepareSqlite(sqlite3* db, std::string_view sql, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    // The length is passed because a view need not end in a null byte.
    const int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                      &raw, nullptr);
    SqliteStatement statement(raw);
    if (rc != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return nullptr;
    }
    return statement;
}

bool ExecSqlite(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    const char* data = text.empty() ? "" : text.data();
    // SQLITE_STATIC makes no copy, so the caller's text must stay alive and unchanged for as long
    // as the statement may read it.
    return sqlite3_bind_text(statement, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

}  // namespace engine
