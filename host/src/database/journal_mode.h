#pragma once

#include <string>

#include <sqlite3.h>

#include "support/error.h"

namespace lumotern::database {

// Asks for write-ahead logging, which the file keeps for every later connection; yields the
// mode the file really runs in ("wal", or the old mode where the file system cannot share
// memory between processes).
Result<std::string> UseWriteAheadLog(sqlite3* handle);

}  // namespace lumotern::database
