/*
 * Reads result columns of a prepared statement as views. ResultColumns lists a statement's columns
 * sorted by name, with each duplicated name reduced to its last column, and ResultRow::Read
 * converts the current row's value of one column by its storage type. Text in a column declared
 * with a date-time type comes back as a moment when it parses and as plain text otherwise. Text
 * and blob views point into the statement's own buffers, so they last only until it steps, resets
 * or is finalized.
 */
#include "database/column_value.h"

#include <algorithm>

#include "database/date_time.h"

namespace lumotern::database {
namespace {

// The caller fetches the data before this reads its size, the order in which the engine's byte
// count matches the returned pointer.
std::string_view ColumnBytes(sqlite3_stmt* statement, int column, const void* data) {
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
    // A null pointer, as an empty blob gives, becomes an empty view.
    if (data == nullptr) {
        return {};
    }
    return std::string_view(static_cast<const char*>(data), size);
}

ValueView ReadText(sqlite3_stmt* statement, const ResultColumn& column) {
    std::string_view text = ColumnBytes(statement, column.index, sqlite3_column_text(statement, column.index));
    if (column.date_time) {
        if (auto moment = ParseDateTime(text)) {
            return *moment;
        }
    }
    return text;
}

ValueView ReadColumn(sqlite3_stmt* statement, const ResultColumn& column) {
    const int index = column.index;
    switch (sqlite3_column_type(statement, index)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(statement, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, index);
        case SQLITE_TEXT:
            return ReadText(statement, column);
        case SQLITE_BLOB:
            return ColumnBytes(statement, index, sqlite3_column_blob(statement, index));
        default:
            return std::monostate{};
    }
}

}  // namespace

std::vector<ResultColumn> ResultColumns(sqlite3_stmt* statement) {
    std::vector<ResultColumn> columns;
    int count = sqlite3_column_count(statement);
    columns.reserve(static_cast<std::size_t>(count));
    for (int column = 0; column < count; ++column) {
        const char* name = sqlite3_column_name(statement, column);
        // The declared type is null for expression columns, so those are never read as date-times.
        const char* declared = sqlite3_column_decltype(statement, column);
        columns.push_back({name != nullptr ? std::string(name) : std::string(), column,
                           declared != nullptr && IsDateTimeColumnType(declared)});
    }
    // For example, columns b, a, b sort to a, b at index 0, b at index 2, and the loop below keeps
    // a and the b at index 2.
    std::stable_sort(columns.begin(), columns.end(),
                     [](const ResultColumn& a, const ResultColumn& b) { return a.name < b.name; });
    // The sort is stable, so of equal names the last is the later column, the one a row keeps.
    std::vector<ResultColumn> kept;
    kept.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i + 1 == columns.size() || columns[i + 1].name != columns[i].name) {
            kept.push_back(std::move(columns[i]));
        }
    }
    return kept;
}

ValueView ResultRow::Read(const ResultColumn& column) const {
    return ReadColumn(statement_, column);
}

}  // namespace lumotern::database
