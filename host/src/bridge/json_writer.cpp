#include "bridge/json_writer.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>

#include <fmt/format.h>

#include "support/utf8.h"

namespace lumotern::bridge {
namespace {

// Eight bytes at a time: large texts are mostly runs that need no escaping.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

std::uint64_t LoadWord(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

static_assert(std::endian::native == std::endian::little, "byte scanning assumes little-endian words");

// High bit set in each byte of word that is zero.
constexpr std::uint64_t ZeroBytes(std::uint64_t word) { return (word - kOnes) & ~word & kHighBits; }

// High bits marking the bytes that are control characters, quotes or backslashes. The lowest
// mark is always exact; marks above it may be false (borrows), so only the lowest is used.
constexpr std::uint64_t EscapeMarks(std::uint64_t word) {
    const std::uint64_t below_space = (word - kOnes * 0x20) & ~word & kHighBits;
    return below_space | ZeroBytes(word ^ (kOnes * '"')) | ZeroBytes(word ^ (kOnes * '\\'));
}

bool IsAscii(std::string_view text) {
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        if (LoadWord(text.data() + i) & kHighBits) return false;
    }
    for (; i < text.size(); ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    }
    return true;
}

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t run_start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 8 <= text.size()) {
            const std::uint64_t marks = EscapeMarks(LoadWord(text.data() + i));
            if (marks == 0) {
                i += 8;
                continue;
            }
            // Little-endian: the lowest mark is the first byte to escape.
            i += static_cast<std::size_t>(std::countr_zero(marks)) / 8;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        ++i;
        if (!NeedsEscape(c)) continue;
        out.append(text.substr(run_start, i - 1 - run_start));
        run_start = i;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    out.append(text.substr(run_start));
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    if (IsAscii(text) || IsValidUtf8(text)) {
        AppendEscaped(out, text);
    } else {
        AppendEscaped(out, RepairUtf8(text));
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, std::int64_t number) {
    const fmt::format_int text(number);
    out.append(text.data(), text.size());
}

void AppendJsonNumber(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    // Shortest text that reads back as the same double.
    fmt::format_to(std::back_inserter(out), "{}", number);
}

}  // namespace lumotern::bridge
