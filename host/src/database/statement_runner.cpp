#include "database/statement_runner.h"

#include <climits>

#include "database/args.h"
#include "database/column_value.h"
#include "database/engine_error.h"
#include "database/sqlite_handle.h"

namespace lumotern::database {
namespace {

Status Step(sqlite3* handle, sqlite3_stmt* statement, std::vector<Row>& rows) {
    bool has_columns = sqlite3_column_count(statement) > 0;
    if (has_columns) {
        rows.clear();
    }
    while (true) {
        int result = sqlite3_step(statement);
        if (result == SQLITE_DONE) {
            return {};
        }
        if (result != SQLITE_ROW) {
            return std::unexpected(EngineError(handle));
        }
        if (has_columns) {
            rows.push_back(ReadRow(statement));
        }
    }
}

}  // namespace

Result<std::vector<Row>> RunStatements(sqlite3* handle, std::string_view sql, const Arguments& args,
                                       const ClaimWriter& claim_writer) {
    if (sql.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::unexpected(EngineError(SQLITE_TOOBIG, {}));
    }
    std::vector<Row> rows;
    const char* next = sql.data();
    const char* end = sql.data() + sql.size();
    while (next < end) {
        sqlite3_stmt* prepared = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(handle, next, static_cast<int>(end - next), &prepared, &tail) != SQLITE_OK) {
            return std::unexpected(EngineError(handle));
        }
        StatementHandle statement(prepared);
        next = tail;
        if (!statement) {
            continue;  // only blanks or a comment were left
        }
        bool writes = !sqlite3_stmt_readonly(statement.get()) || !sqlite3_get_autocommit(handle);
        if (writes && claim_writer) {
            if (auto claimed = claim_writer(); !claimed) {
                return std::unexpected(claimed.error());
            }
        }
        if (auto bound = BindArguments(statement.get(), args); !bound) {
            return std::unexpected(bound.error());
        }
        if (auto stepped = Step(handle, statement.get(), rows); !stepped) {
            return std::unexpected(stepped.error());
        }
    }
    return rows;
}

}  // namespace lumotern::database
