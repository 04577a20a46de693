#include "httpclient/client.h"

#include <fmt/core.h>

#include <optional>

#include "httpclient/engine.h"
#include "httpclient/failure_text.h"
#include "httpclient/header_names.h"
#include "httpclient/multipart.h"
#include "httpclient/redirect.h"
#include "httpclient/request_headers.h"
#include "httpclient/request_url.h"
#include "httpclient/response_shaping.h"
#include "httpclient/transfer.h"

namespace lumotern::httpclient {
namespace {

using Clock = std::chrono::steady_clock;

bool HasSchemePrefix(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const auto first = url[0] | 0x20;
    if (first < 'a' || first > 'z') return false;
    return url.substr(0, colon).find_first_not_of(
               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+.-") == std::string_view::npos;
}

bool IsSupportedScheme(const RequestUrl& url) {
    const std::string scheme = url.Scheme();
    return scheme == "http" || scheme == "https";
}

std::string ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    }
    return out;
}

}  // namespace

HttpClient::HttpClient(std::chrono::milliseconds limit) : engine_(std::make_unique<Engine>()), limit_(limit) {}

HttpClient::~HttpClient() = default;

Result<HttpResponse> HttpClient::MakeRequest(std::string_view method, std::string_view url,
                                             const std::map<std::string, std::string>& headers,
                                             std::string_view body, std::string_view body_type) const {
    std::optional<std::string> multipart_body;
    std::optional<std::string> multipart_type;
    std::optional<std::string_view> request_body;
    if (!body.empty()) {
        if (body_type == "form-data") {
            auto built = buildMultipartBody(body);
            if (!built) return std::unexpected(built.error());
            multipart_body = std::move(built->bytes);
            multipart_type = std::move(built->content_type);
            request_body = *multipart_body;
        } else {
            request_body = body;
        }
    }

    const std::string verb = method.empty() ? "GET" : ToUpper(method);
    if (!IsHttpToken(verb)) return Fail("failed to create HTTP request: invalid method " + Quote(method));
    auto first_url = RequestUrl::Parse(url);
    if (!first_url) {
        return Fail("failed to create HTTP request: " +
                    (HasSchemePrefix(url) ? first_url.error().message : std::string("missing protocol scheme")));
    }
    const auto failure = [&](const RequestUrl& at, std::string_view cause) {
        return Fail(fmt::format("{} {}: {}", MethodLabel(verb), Quote(at.Redacted()), cause));
    };
    if (!IsSupportedScheme(*first_url)) {
        return failure(*first_url, "unsupported protocol scheme " + Quote(first_url->Scheme()));
    }
    const OutgoingHeaders original_headers = BuildRequestHeaders(headers, body_type, multipart_type);
    if (auto valid = ValidateHeaders(original_headers); !valid) return failure(*first_url, valid.error().message);

    const auto started = Clock::now();
    const auto lease = engine_->Lease();
    if (!lease) return failure(*first_url, "out of memory");

    RequestUrl current_url = *first_url;
    std::string current_method = verb;
    OutgoingHeaders current_headers = original_headers;
    for (int redirects = 0;; ++redirects) {
        const std::string scheme = current_url.Scheme();
        HopRequest hop{
            .method = current_method,
            .url = current_url.Text(),
            .headers = &current_headers,
            .body = request_body,
            .ask_for_gzip = ShouldAskForGzip(current_headers, current_method),
            .proxy = engine_->proxies().ProxyFor(scheme, current_url.Host()),
            .no_proxy = engine_->proxies().no_proxy(),
            .deadline = started + limit_,
        };
        auto received = PerformHop(lease->get(), hop);
        if (!received) {
            if (received.error().while_reading_body) return Fail("failed to read response body: " + received.error().cause);
            return failure(current_url, received.error().cause);
        }

        const auto step = RedirectFor(received->status, current_method);
        const std::string* location = step ? FindHeader(*received, "Location") : nullptr;
        if (location == nullptr || location->empty()) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
            return ShapeResponse(std::move(*received), current_url.Redacted(), elapsed.count());
        }
        auto next_url = current_url.Resolve(*location);
        if (!next_url) {
            return failure(current_url, "failed to parse Location header " + Quote(*location) + ": " +
                                            next_url.error().message);
        }
        if (redirects == kMaxRedirects) return failure(*next_url, "stopped after 10 redirects");
        if (!IsSupportedScheme(*next_url)) {
            return failure(*next_url, "unsupported protocol scheme " + Quote(next_url->Scheme()));
        }
        if (!step->keeps_body) request_body.reset();
        current_headers = HeadersForHop(original_headers, request_body.has_value(), *first_url, current_url, *next_url);
        current_method = step->method;
        current_url = std::move(*next_url);
    }
}

}  // namespace lumotern::httpclient
