/*
 * Turns a received response into the client's HttpResponse. The media type comes from the header
 * or from sniffing, and repeated header names are merged. Image, video and PDF bodies are sent as
 * base64, and all others pass as text.
 */
#include "httpclient/response_shaping.h"

#include "httpclient/header_names.h"
#include "httpclient/media_type.h"
#include "httpclient/sniff.h"
#include "httpclient/status_text.h"
#include "support/base64.h"

namespace lumotern::httpclient {
namespace {

bool IsShownAsBase64(std::string_view content_type) {
    return content_type.starts_with("image/") || content_type.starts_with("video/") || content_type == "application/pdf";
}

std::map<std::string, std::string> JoinHeaders(std::vector<std::pair<std::string, std::string>>&& headers) {
    std::map<std::string, std::string> joined;
    for (auto& [name, value] : headers) {
        // try_emplace moves nothing when the name is already present, so value is still intact for
        // the append. "a=1" then "b=2" under one name give "a=1, b=2".
        auto [it, inserted] = joined.try_emplace(std::move(name), std::move(value));
        if (!inserted) {
            it->second += ", ";
            it->second += value;
        }
    }
    return joined;
}

}  // namespace

std::string DetectContentType(const ReceivedResponse& received) {
    if (const std::string* header = FindHeader(received, "Content-Type")) {
        if (auto media_type = ParseMediaType(*header); media_type && *media_type != "application/octet-stream") {
            return *media_type;
        }
    }
    // A sniffed type is lower-cased, since IsShownAsBase64 compares by exact lower-case prefixes.
    return ToLower(SniffContentType(received.body));
}

HttpResponse ShapeResponse(ReceivedResponse&& received, std::string final_url, std::int64_t time_ms) {
    HttpResponse response;
    response.status = received.status;
    response.status_text = StatusTextFromLine(received.status_line, received.status);
    response.content_type = DetectContentType(received);
    response.headers = JoinHeaders(std::move(received.headers));
    // The size is that of the raw body, taken before any base64 encoding.
    response.size_bytes = static_cast<std::int64_t>(received.body.size());
    if (IsShownAsBase64(response.content_type)) {
        response.body = Base64Encode(received.body);
        response.body_encoding = "base64";
        // Swapping with an empty string releases the raw buffer, whose capacity clear() would
        // keep.
        std::string().swap(received.body);
    } else {
        response.body = std::move(received.body);
        response.body_encoding = "text";
    }
    response.response_url = std::move(final_url);
    response.time_ms = time_ms;
    return response;
}

}  // namespace lumotern::httpclient
