/*
 * Parses a signed base-10 integer into int64. It rejects anything other than an optional sign
 * followed by digits, and any value outside the int64 range.
 */
#include "database/decimal.h"

#include <charconv>

namespace lumotern::database {

std::optional<std::int64_t> ParseDecimal(std::string_view text) {
    // from_chars takes a minus but no plus, so the sign is read here.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return std::nullopt;
    }
    std::uint64_t magnitude = 0;
    // The digits are read as unsigned so that -9223372036854775808 can be accepted: its magnitude
    // exceeds INT64_MAX by one.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    constexpr std::uint64_t max_positive = INT64_MAX;
    if (negative) {
        if (magnitude > max_positive + 1) {
            return std::nullopt;
        }
        // Negating in unsigned arithmetic avoids signed overflow for that smallest value.
        return static_cast<std::int64_t>(0 - magnitude);
    }
    if (magnitude > max_positive) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(magnitude);
}

}  // namespace lumotern::database
