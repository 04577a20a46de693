/*
 * Stores the window's size and position as four integer settings and reads them back. Size and
 * position are read as separate pairs, so either can be missing without the other, and a size is
 * kept only when it meets the given minimums.
 */
#include "database/window.h"

#include <optional>
#include <string>
#include <utility>

#include "database/decimal.h"
#include "database/settings.h"

namespace lumotern::database {
namespace {

// Both settings parsed as integers, or none when either is empty or not a plain integer.
Result<std::optional<std::pair<std::int64_t, std::int64_t>>> ReadPair(const DB* db, std::string_view first_key,
                                                                     std::string_view second_key) {
    auto first = GetSetting(db, first_key);
    if (!first) {
        return std::unexpected(first.error());
    }
    auto second = GetSetting(db, second_key);
    if (!second) {
        return std::unexpected(second.error());
    }
    // A settings read error is passed on, but a value ParseDecimal rejects on either side drops
    // the whole pair.
    auto first_number = ParseDecimal(*first);
    auto second_number = ParseDecimal(*second);
    if (!first_number || !second_number) {
        return std::nullopt;
    }
    return std::pair{*first_number, *second_number};
}

}  // namespace

Result<WindowBounds> GetWindowBounds(const DB* db, std::int64_t min_width, std::int64_t min_height) {
    WindowBounds bounds;
    auto size = ReadPair(db, "window_width", "window_height");
    if (!size) {
        return std::unexpected(size.error());
    }
    // A size below the minimum in either dimension counts as unsaved, e.g. 300x900 with minimums
    // 400x300 leaves HasSize false.
    if (*size && (*size)->first >= min_width && (*size)->second >= min_height) {
        bounds.Width = (*size)->first;
        bounds.Height = (*size)->second;
        bounds.HasSize = true;
    }
    auto position = ReadPair(db, "window_x", "window_y");
    if (!position) {
        return std::unexpected(position.error());
    }
    // Position has no lower bound, so negative coordinates are kept.
    if (*position) {
        bounds.X = (*position)->first;
        bounds.Y = (*position)->second;
        bounds.HasPos = true;
    }
    return bounds;
}

Status SaveWindowBounds(const DB* db, std::int64_t width, std::int64_t height, std::int64_t x, std::int64_t y) {
    const std::pair<std::string_view, std::int64_t> entries[] = {
        {"window_width", width}, {"window_height", height}, {"window_x", x}, {"window_y", y}};
    // Each key is saved by its own call, so a failure partway leaves the earlier keys already
    // holding the new values.
    for (const auto& [key, value] : entries) {
        if (auto saved = SaveSetting(db, key, std::to_string(value)); !saved) {
            return saved;
        }
    }
    return {};
}

}  // namespace lumotern::database
