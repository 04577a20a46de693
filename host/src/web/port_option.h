#pragma once

#include "support/error.h"

namespace lumotern::web {

// lumotern-web [--port N]: the port to bind, 0 (a free one) when absent.
Result<int> ParsePortOption(int argc, const char* const* argv);

}  // namespace lumotern::web
