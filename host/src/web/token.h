#pragma once

#include <string>
#include <string_view>

#include "support/error.h"

namespace lumotern::web {

// LUMOTERN_WEB_TOKEN when set, else 32 fresh random bytes in hex.
Result<std::string> ResolveToken();

// Takes the same time whatever the position of the first difference.
bool TokensEqual(std::string_view expected, std::string_view given);

}  // namespace lumotern::web
