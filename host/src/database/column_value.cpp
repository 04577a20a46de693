#include "database/column_value.h"

#include "database/date_time.h"

namespace lumotern::database {
namespace {

std::string ColumnBytes(sqlite3_stmt* statement, int column, const void* data) {
    auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement, column));
    if (data == nullptr) {
        return {};
    }
    return std::string(static_cast<const char*>(data), size);
}

Value ReadText(sqlite3_stmt* statement, int column) {
    std::string text = ColumnBytes(statement, column, sqlite3_column_text(statement, column));
    const char* declared = sqlite3_column_decltype(statement, column);
    if (declared != nullptr && IsDateTimeColumnType(declared)) {
        if (auto moment = ParseDateTime(text)) {
            return *moment;
        }
    }
    return text;
}

Value ReadColumn(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        case SQLITE_TEXT:
            return ReadText(statement, column);
        case SQLITE_BLOB:
            return ColumnBytes(statement, column, sqlite3_column_blob(statement, column));
        default:
            return std::monostate{};
    }
}

}  // namespace

Row ReadRow(sqlite3_stmt* statement) {
    Row row;
    int count = sqlite3_column_count(statement);
    for (int column = 0; column < count; ++column) {
        const char* name = sqlite3_column_name(statement, column);
        row.insert_or_assign(name != nullptr ? std::string(name) : std::string(), ReadColumn(statement, column));
    }
    return row;
}

}  // namespace lumotern::database
