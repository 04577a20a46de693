#pragma once

#include <curl/curl.h>

#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "httpclient/cancellation.h"
#include "httpclient/request_headers.h"

namespace lumotern::httpclient {

using Deadline = std::chrono::steady_clock::time_point;

// One request of a redirect chain, as it goes on the wire.
struct HopRequest {
    std::string_view method;  // upper case
    CURLU* url = nullptr;
    const OutgoingHeaders* headers = nullptr;
    std::optional<std::string_view> body;  // none: the request has no body
    bool ask_for_gzip = false;
    std::string proxy;  // "" connects directly
    std::string_view no_proxy;
    Deadline deadline;
    std::size_t max_decoded_body = 0;  // a gzip body decoding to more fails
    bool verify_tls = true;
    bool follow_redirects = true;  // off: a redirect's body is kept, as it is the response
    CancelSignal* cancel = nullptr;
};

struct ReceivedResponse {
    int status = 0;
    std::string status_line;
    std::vector<std::pair<std::string, std::string>> headers;  // canonical names, in the order received
    std::string body;                                          // decompressed when the client asked for gzip
    std::string url;                                           // the URL as libcurl sent the request
};

struct TransferFailure {
    bool while_reading_body = false;  // the head had arrived
    std::string cause;
    bool cancelled = false;
};

// Sends one request on a pooled handle, run in its multi handle, and reads the whole answer. The
// body of a redirect that will be followed is read and dropped.
std::expected<ReceivedResponse, TransferFailure> PerformHop(CURL* easy, CURLM* multi, const HopRequest& request);

// The first value of a response header, by canonical name.
const std::string* FindHeader(const ReceivedResponse& response, std::string_view canonical_name);

}  // namespace lumotern::httpclient
