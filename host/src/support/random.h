#pragma once

#include <cstddef>
#include <string>

#include "support/error.h"

namespace lumotern {

// n bytes from the operating system's secure source, written as 2n lower-case hex digits.
Result<std::string> SecureRandomHex(std::size_t byte_count);

}  // namespace lumotern
