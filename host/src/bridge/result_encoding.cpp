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

void AppendTextMember(std::string& out, std::string_view name, std::string_view value, bool first = false) {
    AppendMemberName(out, name, first);
    AppendJsonString(out, value);
}

}  // namespace

void AppendValue(std::string& out, const database::ValueView& value) {
    std::visit(
        [&out](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                out += "null";
            } else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>) {
                AppendJsonNumber(out, v);
            } else if constexpr (std::is_same_v<T, std::string_view>) {
                AppendJsonString(out, v);
            } else {
                // Nothing in the text needs escaping, so it goes straight into the answer.
                out += '"';
                database::AppendRfc3339(out, v);
                out += '"';
            }
        },
        value);
}

void AppendHttpResponse(std::string& out, const httpclient::HttpResponse& response) {
    // The body dominates. JSON bodies escape a quote every few bytes, so room for half as much
    // again saves re-copying a large answer; pages reserved but never written cost nothing.
    out.reserve(out.size() + response.body.size() + response.body.size() / 2 + 4096);
    out += '{';
    AppendMemberName(out, "status", /*first=*/true);
    AppendJsonNumber(out, static_cast<std::int64_t>(response.status));
    AppendTextMember(out, "status_text", response.status_text);
    AppendMemberName(out, "headers", /*first=*/false);
    out += '{';
    bool first = true;
    for (const auto& [name, value] : response.headers) {
        AppendTextMember(out, name, value, first);
        first = false;
    }
    out += '}';
    AppendTextMember(out, "body", response.body);
    AppendTextMember(out, "body_encoding", response.body_encoding);
    AppendTextMember(out, "content_type", response.content_type);
    AppendTextMember(out, "response_url", response.response_url);
    AppendMemberName(out, "size_bytes", /*first=*/false);
    AppendJsonNumber(out, response.size_bytes);
    AppendMemberName(out, "time_ms", /*first=*/false);
    AppendJsonNumber(out, response.time_ms);
    out += '}';
}

}  // namespace lumotern::bridge
