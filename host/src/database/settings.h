#pragma once

#include <string>
#include <string_view>

#include "database/db.h"

namespace lumotern::database {

// Both fail with "database connection not initialized" when db is null or closed.
Result<std::string> GetSetting(const DB* db, std::string_view key);
Status SaveSetting(const DB* db, std::string_view key, std::string_view value);

}  // namespace lumotern::database
