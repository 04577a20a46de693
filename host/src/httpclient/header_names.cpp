/*
 * ASCII-only helpers for checking and normalising HTTP header names, values and methods. A
 * compile-time table decides which bytes are token characters. The case helpers change only A-Z
 * and a-z, so every other byte, including those above 127, passes through unchanged.
 */
#include "httpclient/header_names.h"

#include <algorithm>
#include <array>

namespace lumotern::httpclient {
namespace {

// Header names are checked for every header of every response, so by table.
constexpr std::array<bool, 256> kTokenChars = [] {
    std::array<bool, 256> table{};
    for (int c = '0'; c <= '9'; ++c) table[c] = true;
    // Each lower-case letter also marks its upper-case form, which sits 32 below it in ASCII.
    for (int c = 'a'; c <= 'z'; ++c) table[c] = table[c - 32] = true;
    for (const char c : std::string_view("!#$%&'*+-.^_`|~")) table[static_cast<unsigned char>(c)] = true;
    return table;
}();

bool IsTokenChar(unsigned char c) { return kTokenChars[c]; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace

bool IsHttpToken(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return IsTokenChar(static_cast<unsigned char>(c)); });
}

bool IsValidHeaderValue(std::string_view value) {
    return std::none_of(value.begin(), value.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes from 0x80 up are accepted; only control bytes below 0x20 other than tab, and DEL,
        // are rejected.
        return (c < 0x20 && c != '\t') || c == 0x7f;
    });
}

std::string CanonicalHeaderName(std::string_view name) {
    std::string out(name);
    if (!IsHttpToken(name)) return out;
    bool upper = true;
    for (char& c : out) {
        c = upper ? UpperAscii(c) : LowerAscii(c);
        // Capitalises the first character and each character after a hyphen: "x-REQUEST-id"
        // becomes "X-Request-Id".
        upper = c == '-';
    }
    return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
    return out;
}

std::string_view TrimBlanks(std::string_view text) {
    // CR and LF count as blanks here, along with space and tab.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace lumotern::httpclient
