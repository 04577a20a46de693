#pragma once

#include <optional>
#include <string_view>

#include "database/value.h"

namespace lumotern::database {

// True for a declared column type of exactly DATE, DATETIME or TIMESTAMP, in any case.
bool IsDateTimeColumnType(std::string_view declared_type);

// Reads the stored forms of a date-time column; a text without an offset is UTC.
//   "YYYY-MM-DD HH:MM:SS[.f] +hhmm ZONE" (anything from " m=" on ignored), then, after dropping
//   one trailing "Z": date, optionally followed by " " or "T" and HH:MM, or HH:MM:SS[.f] with an
//   optional +hh:mm offset. The fraction has one to nine digits.
std::optional<DateTime> ParseDateTime(std::string_view text);

}  // namespace lumotern::database
