#pragma once

#include <vector>

#include <sqlite3.h>

#include "database/row_sink.h"
#include "database/value.h"

namespace lumotern::database {

// The columns a row of the statement lists, in ascending byte order of their names; of two
// columns with one name only the later.
std::vector<ResultColumn> ResultColumns(sqlite3_stmt* statement);

}  // namespace lumotern::database
