/*
 * Reads and writes single rows of the settings table through DB's Select and Execute, after
 * checking that the connection exists and is open.
 */
#include "database/settings.h"

namespace lumotern::database {
namespace {

bool Usable(const DB* db) {
    return db != nullptr && db->IsOpen();
}

std::unexpected<Error> NotInitialized() {
    return Fail("database connection not initialized");
}

}  // namespace

Result<std::string> GetSetting(const DB* db, std::string_view key) {
    if (!Usable(db)) {
        return NotInitialized();
    }
    auto rows = db->Select("SELECT value FROM settings WHERE key = ?", {std::string(key)});
    if (!rows) {
        return std::unexpected(rows.error());
    }
    // A missing row, a row without a value column, or a value that is not text all read as an
    // empty string, so an unset key looks the same as one saved empty.
    if (rows->empty()) {
        return std::string();
    }
    auto found = rows->front().find("value");
    if (found == rows->front().end()) {
        return std::string();
    }
    if (const auto* text = std::get_if<std::string>(&found->second)) {
        return *text;
    }
    return std::string();
}

Status SaveSetting(const DB* db, std::string_view key, std::string_view value) {
    if (!Usable(db)) {
        return NotInitialized();
    }
    // updated_at comes from the engine's CURRENT_TIMESTAMP, not from the caller.
    return db->Execute("INSERT OR REPLACE INTO settings (key, value, updated_at) VALUES (?, ?, CURRENT_TIMESTAMP)",
                       {std::string(key), std::string(value)});
}

}  // namespace lumotern::database
