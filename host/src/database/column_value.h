#pragma once

#include <sqlite3.h>

#include "database/value.h"

namespace lumotern::database {

// The current row of a stepped statement as a map; of two columns with one name the later wins.
Row ReadRow(sqlite3_stmt* statement);

}  // namespace lumotern::database
