/*
 * Lets the save tests look at a save from outside the store: whole files as bytes, the names of
 * the files SQLite keeps beside a database, and a raw connection for queries. The connection
 * reports its errors as test failures and carries on, so a failed query still returns an empty
 * text.
 */
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "support/TempDir.h"

namespace engine::test {

using TempDir = test_support::TempDir;

// A file that can't be opened reads as empty, without an error.
inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The suffix goes after the whole name: "save.db" with "-wal" gives "save.db-wal".
inline std::filesystem::path Companion(const std::filesystem::path& path, const char* suffix) {
    return std::filesystem::path(path.string() + suffix);
}

// A plain connection for looking at a save from outside the store.
class RawDb {
public:
    // Without `create` a missing save is a failure; a new empty database would hide it.
    explicit RawDb(const std::filesystem::path& path, bool create = false) {
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(m_db);
        }
    }
    // A failed open can still leave a handle that needs closing, and closing null does nothing.
    ~RawDb() { sqlite3_close_v2(m_db); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // The first column of the first row as text; "" when there is no row.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string result;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(m_db);
            return result;
        }
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied before the finalize below. A NULL
            // column also ends up as "".
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            if (text) result = text;
        }
        sqlite3_finalize(statement);
        return result;
    }

    void Exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (message ? message : "?");
        }
        sqlite3_free(message);
    }

private:
    sqlite3* m_db = nullptr;
};

}  // namespace engine::test
