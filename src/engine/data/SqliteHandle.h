#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct SqliteCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct SqliteFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

// Owned connection and prepared statement.
using SqliteConnection = std::unique_ptr<sqlite3, SqliteCloser>;
using SqliteStatement = std::unique_ptr<sqlite3_stmt, SqliteFinalizer>;

// Opens an existing database file read-write (never creates one). On failure returns null and sets error.
// The connection is used by one thread at a time, so it needs no mutex of its own.
SqliteConnection OpenSqlite(const std::filesystem::path& path, std::string& error);

// Prepares a statement kept for the connection's lifetime. On failure returns null and sets error.
SqliteStatement PrepareSqlite(sqlite3* db, std::string_view sql, std::string& error);

// Runs statements that return no rows. On failure returns false and sets error.
bool ExecSqlite(sqlite3* db, const char* sql, std::string& error);

// Binds text; an empty view binds "" (SQLite would bind a null pointer as NULL).
int BindText(sqlite3_stmt* statement, int index, std::string_view text);

// Resets a reused statement when the scope ends, so that it never keeps a read transaction open.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : m_statement(statement) {}
    ~StatementUse() { sqlite3_reset(m_statement); }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    sqlite3_stmt* get() const { return m_statement; }

private:
    sqlite3_stmt* m_statement;
};

}  // namespace engine
