/*
 * Checks a Content-Type value and returns its lower-cased type part. The text before the first
 * semicolon must be one MIME token, optionally followed by "/" and a second token. The rest is
 * read from the original text as a sequence of "; name=value" parameters, where each value is a
 * token or a quoted string and names are compared without regard to case.
 */
#include "httpclient/media_type.h"

#include <set>

#include "httpclient/header_names.h"

namespace lumotern::httpclient {
namespace {

bool IsMimeTokenChar(char ch) {
    const auto c = static_cast<unsigned char>(ch);
    // '/' is excluded, so type and subtype are read as two separate tokens.
    return c > 0x20 && c < 0x7f && std::string_view("()<>@,;:\\\"/[]?=").find(ch) == std::string_view::npos;
}

void SkipSpaces(std::string_view& v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
}

std::string_view ConsumeToken(std::string_view& v) {
    std::size_t n = 0;
    while (n < v.size() && IsMimeTokenChar(v[n])) ++n;
    const auto token = v.substr(0, n);
    v.remove_prefix(n);
    return token;
}

// A token or a quoted string with backslash escapes; false when neither is there.
bool ConsumeValue(std::string_view& v) {
    if (v.empty()) return false;
    if (v.front() != '"') return !ConsumeToken(v).empty();
    // A backslash skips the next character, so an escaped quote does not end the string; an
    // unterminated string fails.
    for (std::size_t i = 1; i < v.size(); ++i) {
        if (v[i] == '\\') {
            ++i;
        } else if (v[i] == '"') {
            v.remove_prefix(i + 1);
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> ParseMediaType(std::string_view header_value) {
    const auto semicolon = header_value.find(';');
    const std::string media_type = ToLower(TrimBlanks(header_value.substr(0, semicolon)));

    std::string_view type = media_type;
    if (ConsumeToken(type).empty()) return std::nullopt;
    // A bare type such as "text" is accepted, but "text/" and "text /html" are not.
    if (!type.empty()) {
        if (type.front() != '/') return std::nullopt;
        type.remove_prefix(1);
        if (ConsumeToken(type).empty() || !type.empty()) return std::nullopt;
    }

    std::string_view rest = semicolon == std::string_view::npos ? std::string_view() : header_value.substr(semicolon);
    std::set<std::string> seen;
    for (;;) {
        SkipSpaces(rest);
        if (rest.empty()) break;
        if (rest.front() != ';') return std::nullopt;
        rest.remove_prefix(1);
        SkipSpaces(rest);
        if (rest.empty()) break;  // a trailing ";" is tolerated
        const std::string name = ToLower(ConsumeToken(rest));
        if (name.empty()) return std::nullopt;
        SkipSpaces(rest);
        if (rest.empty() || rest.front() != '=') return std::nullopt;
        rest.remove_prefix(1);
        SkipSpaces(rest);
        if (!ConsumeValue(rest)) return std::nullopt;
        // "text/plain; charset=a; Charset=b" fails here, because the names were lowered before
        // this check.
        if (!seen.insert(name).second) return std::nullopt;
    }
    return media_type;
}

}  // namespace lumotern::httpclient
