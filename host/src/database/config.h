#pragma once

#include <string>

namespace lumotern::database {

// LUMOTERN_DB_PATH, else <config dir>/Lumotern/lumotern.db.
std::string DatabasePath();

}  // namespace lumotern::database
