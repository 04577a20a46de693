#pragma once

#include <string_view>

namespace lumotern::shell {

// The Content-Type served for an interface file, chosen by its extension.
std::string_view ContentTypeFor(std::string_view path);

}  // namespace lumotern::shell
