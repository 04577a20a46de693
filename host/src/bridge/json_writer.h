#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace lumotern::bridge {

// Appends JSON text to one growing buffer, so a large answer is written once, never re-copied.
// Strings that are not valid UTF-8 get U+FFFD for each invalid byte.
void AppendJsonString(std::string& out, std::string_view text);
void AppendJsonNumber(std::string& out, std::int64_t number);
// JSON has no infinity or NaN: those become null.
void AppendJsonNumber(std::string& out, double number);

}  // namespace lumotern::bridge
