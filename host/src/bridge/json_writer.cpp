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

// Where the next byte to escape sits at or after from; text.size() when there is none.
std::size_t NextEscape(std::string_view text, std::size_t from) {
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        const std::uint64_t marks = EscapeMarks(LoadWord(text.data() + i));
        // Little-endian: the lowest mark is the first byte to escape.
        if (marks != 0) return i + static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    }
    for (; i < text.size(); ++i) {
        if (NeedsEscape(static_cast<unsigned char>(text[i]))) return i;
    }
    return text.size();
}

bool HasShortEscape(unsigned char c) {
    return c == '"' || c == '\\' || c == '\n' || c == '\r' || c == '\t' || c == '\b' || c == '\f';
}

std::size_t EscapedSize(std::string_view text) {
    std::size_t size = text.size();
    for (std::size_t i = NextEscape(text, 0); i < text.size(); i = NextEscape(text, i + 1)) {
        size += HasShortEscape(static_cast<unsigned char>(text[i])) ? 1 : 5;
    }
    return size;
}

char* WriteEscape(char* to, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    *to++ = '\\';
    switch (c) {
        case '"': *to++ = '"'; break;
        case '\\': *to++ = '\\'; break;
        case '\n': *to++ = 'n'; break;
        case '\r': *to++ = 'r'; break;
        case '\t': *to++ = 't'; break;
        case '\b': *to++ = 'b'; break;
        case '\f': *to++ = 'f'; break;
        default:
            *to++ = 'u';
            *to++ = '0';
            *to++ = '0';
            *to++ = kHex[c >> 4];
            *to++ = kHex[c & 0xF];
    }
    return to;
}

// Sized first, then written in place: a large JSON body escapes a quote every few bytes, and
// growing the text run by run cost more than the extra pass.
void AppendEscaped(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out.resize(start + EscapedSize(text));
    char* to = out.data() + start;
    std::size_t from = 0;
    while (true) {
        const std::size_t next = NextEscape(text, from);
        if (next > from) std::memcpy(to, text.data() + from, next - from);  // an empty text may have no data
        to += next - from;
        if (next == text.size()) return;
        to = WriteEscape(to, static_cast<unsigned char>(text[next]));
        from = next + 1;
    }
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
