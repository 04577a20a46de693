#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lumotern::httpclient {

// The lower-case "type/subtype" of a Content-Type value, or nothing when the value does not
// parse as a media type with well-formed, non-repeating parameters.
std::optional<std::string> ParseMediaType(std::string_view header_value);

}  // namespace lumotern::httpclient
