/*
 * Result of GetWindowBounds: Width and Height mean something only when HasSize is set, X and Y
 * only when HasPos is set; otherwise they stay zero.
 */
#pragma once

#include <cstdint>

#include "database/db.h"

namespace lumotern::database {

struct WindowBounds {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::int64_t X = 0;
    std::int64_t Y = 0;
    bool HasSize = false;
    bool HasPos = false;
};

Result<WindowBounds> GetWindowBounds(const DB* db, std::int64_t min_width, std::int64_t min_height);
Status SaveWindowBounds(const DB* db, std::int64_t width, std::int64_t height, std::int64_t x, std::int64_t y);

}  // namespace lumotern::database
