#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace lumotern::database {

// A point in time read from a DATE/DATETIME/TIMESTAMP column.
struct DateTime {
    std::int64_t unix_seconds = 0;  // seconds since the epoch, UTC
    std::int32_t nanos = 0;         // 0..999'999'999
    std::int32_t offset_seconds = 0;  // offset from UTC the text carried
    bool utc = true;                  // true: written with "Z"; false: with its offset

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// RFC 3339: fraction only as far as needed, "Z" for UTC, else the numeric offset. Plain ASCII
// letters, digits and punctuation, nothing JSON would escape.
void AppendRfc3339(std::string& out, const DateTime& value);

// A column value: NULL, INTEGER, REAL, TEXT (or a blob's bytes, possibly not UTF-8), date-time.
using Value = std::variant<std::monostate, std::int64_t, double, std::string, DateTime>;

// A column value as read from a stepped statement: text and blob bytes are the engine's own and
// last only until the statement moves on.
using ValueView = std::variant<std::monostate, std::int64_t, double, std::string_view, DateTime>;

// A value that outlives the statement.
Value Keep(const ValueView& view);

// Column name to value; std::map keeps names in ascending byte order, the order the bridge writes.
using Row = std::map<std::string, Value>;

// Arguments are JSON values: string -> TEXT, float -> REAL, integer -> INTEGER, bool -> 1/0,
// null -> NULL, binary -> BLOB, array/object -> their compact JSON text.
using Argument = nlohmann::json;
using Arguments = std::vector<Argument>;

}  // namespace lumotern::database
