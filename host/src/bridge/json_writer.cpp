#include "bridge/json_writer.h"

#include <cmath>
#include <iterator>

#include <fmt/format.h>

#include "support/utf8.h"

namespace lumotern::bridge {
namespace {

bool NeedsEscape(unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; }

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t run_start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!NeedsEscape(c)) continue;
        out.append(text.substr(run_start, i - run_start));
        run_start = i + 1;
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
    if (IsValidUtf8(text)) {
        AppendEscaped(out, text);
    } else {
        AppendEscaped(out, RepairUtf8(text));
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, std::int64_t number) { fmt::format_to(std::back_inserter(out), "{}", number); }

void AppendJsonNumber(std::string& out, double number) {
    if (!std::isfinite(number)) {
        out += "null";
        return;
    }
    // Shortest text that reads back as the same double.
    fmt::format_to(std::back_inserter(out), "{}", number);
}

}  // namespace lumotern::bridge
