/*
 * Builds error values from SQLite result codes. The message uses the library's generic text for
 * the code and adds the connection's own message only when that says more.
 */
#include "database/engine_error.h"

#include <fmt/format.h>

namespace lumotern::database {

Error EngineError(int extended_code, std::string_view detail) {
    std::string_view generic = sqlite3_errstr(extended_code);
    if (detail.empty() || detail == generic) {
        return Error{fmt::format("{} ({})", generic, extended_code)};
    }
    return Error{fmt::format("{}: {} ({})", generic, detail, extended_code)};
}

Error EngineError(sqlite3* handle) {
    return EngineError(sqlite3_extended_errcode(handle), sqlite3_errmsg(handle));
}

}  // namespace lumotern::database
