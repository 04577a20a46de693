#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "embedded/embedded.h"
#include "support/error.h"

namespace lumotern::database {

struct MigrationFile {
    std::int64_t version = 0;
    std::string_view name;
    std::string_view sql;
};

// Keeps files named <integer>_<anything>.sql directly in the folder, smallest version first.
std::vector<MigrationFile> ListMigrations(std::span<const embedded::File> files);

// Applies every listed migration the ledger does not hold yet, each in one transaction with its
// ledger row, and writes one line per applied migration to log.
Status Migrate(sqlite3* handle, std::span<const embedded::File> files, std::ostream& log);

}  // namespace lumotern::database
