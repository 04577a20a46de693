#pragma once

#include <cstddef>
#include <string_view>

namespace lumotern::bridge {

// Call messages nested deeper than this are refused before they are parsed: copying and writing
// JSON recurses once per level, and a message of a few megabytes of "[" would exhaust the stack.
inline constexpr std::size_t kMaxJsonNesting = 512;

// The deepest nesting of arrays and objects in a JSON text (brackets inside strings do not count).
std::size_t JsonNestingDepth(std::string_view text);

}  // namespace lumotern::bridge
