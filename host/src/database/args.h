#pragma once

#include <sqlite3.h>

#include "database/value.h"
#include "support/error.h"

namespace lumotern::database {

// Lists and maps become their compact JSON text; one that cannot be encoded stays as it is.
Arguments CleanArgs(Arguments args);

// Binds every parameter of the statement: $N and ?N take the N-th argument (from 1), a bare ?
// the argument at its parameter index. Arguments that no parameter names are ignored.
Status BindArguments(sqlite3_stmt* statement, const Arguments& args);

}  // namespace lumotern::database
