#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "httpclient/request_headers.h"
#include "httpclient/request_url.h"

namespace lumotern::httpclient {

inline constexpr int kMaxRedirects = 10;

struct RedirectStep {
    std::string method;
    bool keeps_body = false;
};

// How a response with this status continues a request sent with method; nothing when the
// status is not a redirect the client follows (300, 304 and others are final).
std::optional<RedirectStep> RedirectFor(int status, std::string_view method);

// The headers of the next hop: the user's original ones, without the body's Content-* headers
// when the hop has no body, without credentials and cookies when it leaves the first host and its
// subdomains, and with a Referer naming the previous URL unless that would downgrade https to http.
OutgoingHeaders HeadersForHop(const OutgoingHeaders& original, bool hop_has_body, const RequestUrl& first,
                              const RequestUrl& previous, const RequestUrl& next);

}  // namespace lumotern::httpclient
