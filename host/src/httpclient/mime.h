#pragma once

#include <string>
#include <string_view>

namespace lumotern::httpclient {

// Content type of an uploaded file, from its extension alone (case does not matter).
std::string detectMimeType(std::string_view path);

}  // namespace lumotern::httpclient
