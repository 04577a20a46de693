#pragma once

#include <string_view>

#include <sqlite3.h>

#include "support/error.h"

namespace lumotern::database {

// "generic text: detail (extended code)"; the detail is left out when it repeats the generic text.
Error EngineError(int extended_code, std::string_view detail);

// The last error of a connection, in the form above.
Error EngineError(sqlite3* handle);

}  // namespace lumotern::database
