/*
 * Owning pointers for a SQLite connection and a prepared statement; going out of scope calls
 * sqlite3_close_v2 or sqlite3_finalize on a non-null handle.
 */
#pragma once

#include <memory>

#include <sqlite3.h>

namespace lumotern::database {

struct SqliteCloser {
    void operator()(sqlite3* handle) const { sqlite3_close_v2(handle); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementHandle = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

}  // namespace lumotern::database
