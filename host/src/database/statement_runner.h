#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "database/row_sink.h"
#include "database/value.h"
#include "support/error.h"

namespace lumotern::database {

// Called before a statement that writes, opens a transaction or runs inside one; may refuse.
using ClaimWriter = std::function<Status()>;

// Runs the statements of sql one after the other, each with the same arguments, handing the rows
// of each statement that has result columns to sink as they are stepped. Stops at the first
// failure, whatever the sink was given by then.
Status RunStatements(sqlite3* handle, std::string_view sql, const Arguments& args, RowSink& sink,
                     const ClaimWriter& claim_writer = {});

// The same, yielding the rows of the last statement that has result columns.
Result<std::vector<Row>> RunStatements(sqlite3* handle, std::string_view sql, const Arguments& args,
                                       const ClaimWriter& claim_writer = {});

}  // namespace lumotern::database
