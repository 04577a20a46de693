#include "bridge/result_encoding.h"

#include <string_view>
#include <type_traits>
#include <variant>

#include "bridge/json_writer.h"

namespace lumotern::bridge {
namespace {

void AppendMemberName(std::string& out, std::string_view name, bool first) {
    if (!first) out += ',';
    AppendJsonString(out, name);
    out += ':';
}

// Room for the whole answer up front, so a large result is never re-copied while it grows.
std::size_t EstimatedSize(const std::vector<database::Row>& rows) {
    std::size_t size = 2;
    for (const database::Row& row : rows) {
        size += 2;
        for (const auto& [name, value] : row) {
            size += name.size() + 4;
            const auto* text = std::get_if<std::string>(&value);
            size += text != nullptr ? text->size() + text->size() / 16 + 2 : 32;
        }
    }
    return size;
}

}  // namespace

void AppendValue(std::string& out, const database::Value& value) {
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>) {
                AppendJsonNumber(out, v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                AppendJsonString(out, v);
            } else {
                AppendJsonString(out, database::FormatRfc3339(v));
            }
        },
        value);
}

void AppendRows(std::string& out, const std::vector<database::Row>& rows) {
    out.reserve(out.size() + EstimatedSize(rows));
    out += '[';
    bool first_row = true;
    for (const database::Row& row : rows) {
        if (!first_row) out += ',';
        first_row = false;
        out += '{';
        bool first = true;
        // std::map iterates in ascending byte order of the names.
        for (const auto& [name, value] : row) {
            AppendMemberName(out, name, first);
            first = false;
            AppendValue(out, value);
        }
        out += '}';
    }
    out += ']';
}

void AppendHttpResponse(std::string& out, const httpclient::HttpResponse& response) {
    out += "{\"status\":";
    AppendJsonNumber(out, static_cast<std::int64_t>(response.status));
    out += ",\"status_text\":";
    AppendJsonString(out, response.status_text);
    out += ",\"headers\":{";
    bool first = true;
    for (const auto& [name, value] : response.headers) {
        AppendMemberName(out, name, first);
        first = false;
        AppendJsonString(out, value);
    }
    out += "},\"body\":";
    AppendJsonString(out, response.body);
    out += ",\"body_encoding\":";
    AppendJsonString(out, response.body_encoding);
    out += ",\"content_type\":";
    AppendJsonString(out, response.content_type);
    out += ",\"response_url\":";
    AppendJsonString(out, response.response_url);
    out += ",\"size_bytes\":";
    AppendJsonNumber(out, response.size_bytes);
    out += ",\"time_ms\":";
    AppendJsonNumber(out, response.time_ms);
    out += '}';
}

}  // namespace lumotern::bridge
