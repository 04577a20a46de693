#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "embedded/embedded.h"

namespace lumotern::shell {

// The embedded file that answers an app:// request path ("/" and "" mean index.html).
// Lookup is by exact name in the bundle, so no path ever reaches the file system.
std::optional<embedded::File> FindInterfaceFile(std::span<const embedded::File> files,
                                                std::string_view request_path);

}  // namespace lumotern::shell
