#pragma once

#include <filesystem>

#include <sys/types.h>

#include "support/error.h"

namespace lumotern::database {

// Creates dir and every missing directory above it with the given mode (the umask applies).
// Errors read "mkdir <path>: <reason>".
Status MakeDirectories(const std::filesystem::path& dir, mode_t mode);

}  // namespace lumotern::database
