/*
 * Runs a text of several SQL statements by preparing one at a time from where the last one ended.
 * Each statement may first go through the caller's ClaimWriter, then gets the same arguments bound
 * and is stepped with its rows handed to a RowSink. The overload without a sink collects into a
 * RowCollector, which starts over at each statement with result columns, so only the last such
 * statement's rows are returned.
 */
#include "database/statement_runner.h"

#include <climits>

#include "database/args.h"
#include "database/column_value.h"
#include "database/engine_error.h"
#include "database/row_collector.h"
#include "database/sqlite_handle.h"

namespace lumotern::database {
namespace {

// The text after blanks and comments.
std::string_view SkipBlanksAndComments(std::string_view text) {
    // Stops at the first character that is neither a space, tab, CR or LF nor the start of a
    // comment; an unterminated comment takes the rest of the text.
    while (!text.empty()) {
        if (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n') {
            text.remove_prefix(1);
        } else if (text.starts_with("--")) {
            auto end = text.find('\n');
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        } else if (text.starts_with("/*")) {
            auto end = text.find("*/", 2);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 2);
        } else {
            break;
        }
    }
    return text;
}

// Compares only a prefix, upper-casing ASCII letters of the text, so keyword must be given in
// upper case.
bool StartsWithKeyword(std::string_view text, std::string_view keyword) {
    text = SkipBlanksAndComments(text);
    if (text.size() < keyword.size()) {
        return false;
    }
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        char c = text[i];
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        if (c != keyword[i]) {
            return false;
        }
    }
    return true;
}

// Statements that write, and those that open or run inside a transaction: BEGIN IMMEDIATE takes
// the write lock at once although the engine counts BEGIN as read-only.
bool NeedsWriter(sqlite3* handle, sqlite3_stmt* statement) {
    std::string_view text = sqlite3_sql(statement);
    return !sqlite3_stmt_readonly(statement) || !sqlite3_get_autocommit(handle) ||
           StartsWithKeyword(text, "BEGIN") || StartsWithKeyword(text, "SAVEPOINT");
}

Status Step(sqlite3* handle, sqlite3_stmt* statement, RowSink& sink) {
    int result = sqlite3_step(statement);
    // Columns are read after the first step: a statement the engine had to prepare again for a
    // changed schema lists the columns it has now.
    const bool has_columns = (result == SQLITE_ROW || result == SQLITE_DONE) && sqlite3_column_count(statement) > 0;
    if (has_columns) {
        sink.BeginResult(ResultColumns(statement));
    }
    const ResultRow row(statement);
    // The ResultRow only holds the statement, so one object serves every step; rows of a statement
    // without result columns are stepped through and dropped.
    for (; result == SQLITE_ROW; result = sqlite3_step(statement)) {
        if (has_columns) {
            sink.AddRow(row);
        }
    }
    // Any code other than SQLITE_DONE, including a failure on the first step, becomes the
    // connection's error.
    if (result != SQLITE_DONE) {
        return std::unexpected(EngineError(handle));
    }
    return {};
}

}  // namespace

Status RunStatements(sqlite3* handle, std::string_view sql, const Arguments& args, RowSink& sink,
                     const ClaimWriter& claim_writer) {
    // sqlite3_prepare_v2 takes the length as an int, so a longer text is refused as too big before
    // anything runs.
    if (sql.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::unexpected(EngineError(SQLITE_TOOBIG, {}));
    }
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
        // The claim comes after preparing and before binding, so a refused claim leaves the
        // statement unrun; an empty ClaimWriter asks nothing.
        if (claim_writer && NeedsWriter(handle, statement.get())) {
            if (auto claimed = claim_writer(); !claimed) {
                return std::unexpected(claimed.error());
            }
        }
        // Every statement gets the whole argument list, e.g. "INSERT ... (?); SELECT ... ?" binds
        // args[0] in both.
        if (auto bound = BindArguments(statement.get(), args); !bound) {
            return std::unexpected(bound.error());
        }
        if (auto stepped = Step(handle, statement.get(), sink); !stepped) {
            return std::unexpected(stepped.error());
        }
    }
    return {};
}

Result<std::vector<Row>> RunStatements(sqlite3* handle, std::string_view sql, const Arguments& args,
                                       const ClaimWriter& claim_writer) {
    RowCollector rows;
    if (auto ran = RunStatements(handle, sql, args, rows, claim_writer); !ran) {
        return std::unexpected(ran.error());
    }
    return rows.TakeRows();
}

}  // namespace lumotern::database
