#include "database/journal_mode.h"

#include <variant>

#include "database/statement_runner.h"

namespace lumotern::database {

Result<std::string> UseWriteAheadLog(sqlite3* handle) {
    auto rows = RunStatements(handle, "PRAGMA journal_mode=WAL", {});
    if (!rows) {
        return std::unexpected(rows.error());
    }
    if (rows->empty()) {
        return Fail("journal mode not reported");
    }
    const auto& mode = rows->front().begin()->second;
    if (const auto* text = std::get_if<std::string>(&mode)) {
        return *text;
    }
    return Fail("journal mode not reported");
}

}  // namespace lumotern::database
