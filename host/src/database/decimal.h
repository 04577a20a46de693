#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumotern::database {

// Base-10 integer: an optional sign, then one or more digits, nothing else; none on overflow.
std::optional<std::int64_t> ParseDecimal(std::string_view text);

}  // namespace lumotern::database
