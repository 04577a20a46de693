/*
 * Carries a request from MakeRequest to a response: the exchange is registered for cancellation,
 * Prepare checks method, URL, scheme and headers and builds any multipart body, and Exchange runs
 * hops on a leased engine, following redirects until a final response or failure under one
 * deadline counted from the start. Cancel and CancelAll go straight to the registry, whose signal
 * the running hop waits on. Error texts carry the method and the redacted URL.
 */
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

// A letter then letters, digits, '+', '.' or '-' before the first colon; this only picks the error
// text, so "example.com/x" reports a missing scheme.
bool HasSchemePrefix(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    // OR-ing 0x20 folds an ASCII capital to lower case, so both cases pass the first-character
    // test.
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

// Everything decided before the first byte goes out.
struct PreparedRequest {
    std::string method;
    RequestUrl url;
    OutgoingHeaders headers;
    std::optional<std::string> multipart_body;  // built from a form-data body
    std::string_view given_body;                // any other body, as the caller passed it

    // A built multipart body wins; an empty given body means no body at all.
    std::optional<std::string_view> Body() const {
        if (multipart_body) return *multipart_body;
        if (!given_body.empty()) return given_body;
        return std::nullopt;
    }
};

std::unexpected<Error> ExchangeFailure(std::string_view method, const RequestUrl& url, std::string_view cause) {
    return Fail(fmt::format("{} {}: {}", MethodLabel(method), Quote(url.Redacted()), cause));
}

Result<PreparedRequest> Prepare(std::string_view method, std::string_view url,
                                const std::map<std::string, std::string>& headers, std::string_view body,
                                std::string_view body_type) {
    std::optional<std::string> multipart_body;
    std::optional<std::string> multipart_type;
    // Only a non-empty form-data body becomes multipart; the builder's content type goes into the
    // headers.
    if (!body.empty() && body_type == "form-data") {
        auto built = buildMultipartBody(body);
        if (!built) return std::unexpected(built.error());
        multipart_body = std::move(built->bytes);
        multipart_type = std::move(built->content_type);
    }

    // An empty method means GET; others are upper-cased before the token check, so "post" goes out
    // as POST.
    std::string verb = method.empty() ? "GET" : ToUpper(method);
    if (!IsHttpToken(verb)) return Fail("failed to create HTTP request: invalid method " + Quote(method));
    auto parsed = RequestUrl::Parse(url);
    if (!parsed) {
        return Fail("failed to create HTTP request: " +
                    (HasSchemePrefix(url) ? parsed.error().message : std::string("missing protocol scheme")));
    }
    if (!IsSupportedScheme(*parsed)) {
        return ExchangeFailure(verb, *parsed, "unsupported protocol scheme " + Quote(parsed->Scheme()));
    }
    OutgoingHeaders outgoing = BuildRequestHeaders(headers, body_type, multipart_type);
    if (auto valid = ValidateHeaders(outgoing); !valid) return ExchangeFailure(verb, *parsed, valid.error().message);
    // The given body is dropped when multipart bytes replace it, so Body never sees both.
    const std::string_view given_body = multipart_body ? std::string_view() : body;
    return PreparedRequest{std::move(verb), std::move(*parsed), std::move(outgoing), std::move(multipart_body), given_body};
}

// Sends the request and follows redirects until a final response, all within one deadline.
Result<HttpResponse> Exchange(Engine& engine, const PreparedRequest& request, std::chrono::milliseconds limit,
                              std::size_t max_decoded_body, const ExchangeOptions& options, CancelSignal& cancel) {
    const auto started = Clock::now();
    const auto lease = engine.Lease();
    if (!lease) return ExchangeFailure(request.method, request.url, "out of memory");

    // The first hop uses the prepared request as it is; later hops their own URL and headers.
    const RequestUrl* url = &request.url;
    const OutgoingHeaders* headers = &request.headers;
    std::optional<RequestUrl> redirected_url;
    OutgoingHeaders redirected_headers;
    std::string method = request.method;
    std::optional<std::string_view> body = request.Body();
    for (int redirects = 0;; ++redirects) {
        const HopRequest hop{
            .method = method,
            .url = url->handle(),
            .headers = headers,
            .body = body,
            .ask_for_gzip = ShouldAskForGzip(*headers, method),
            .proxy = engine.proxies().ProxyFor(*url),
            .no_proxy = engine.proxies().no_proxy(),
            .deadline = started + limit,
            .max_decoded_body = max_decoded_body,
            .verify_tls = options.verify_tls,
            .follow_redirects = options.follow_redirects,
            .cancel = &cancel,
        };
        auto received = PerformHop(lease->get(), lease->multi(), hop);
        if (!received) {
            // A cancel returns its bare cause and a body read failure its own prefix; other errors
            // name the original method and the failing hop's URL.
            if (received.error().cancelled) return Fail(received.error().cause);
            if (received.error().while_reading_body) return Fail("failed to read response body: " + received.error().cause);
            return ExchangeFailure(request.method, *url, received.error().cause);
        }

        const auto step = RedirectFor(received->status, method);
        // Location is looked up only for a redirect status with redirects enabled; without a
        // usable Location the response is final, e.g. a 302 with follow_redirects off.
        const std::string* location = step && options.follow_redirects ? FindHeader(*received, "Location") : nullptr;
        if (location == nullptr || location->empty()) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
            // libcurl's own text of the URL saves writing it out again; a password must not show.
            std::string final_url = url->has_password() ? url->Redacted() : std::move(received->url);
            return ShapeResponse(std::move(*received), std::move(final_url), elapsed.count());
        }
        auto next = url->Resolve(*location);
        if (!next) {
            return ExchangeFailure(request.method, *url,
                                   "failed to parse Location header " + Quote(*location) + ": " + next.error().message);
        }
        // After kMaxRedirects followed redirects the next Location is resolved but not followed.
        if (redirects == kMaxRedirects) return ExchangeFailure(request.method, *next, "stopped after 10 redirects");
        if (!IsSupportedScheme(*next)) {
            return ExchangeFailure(request.method, *next, "unsupported protocol scheme " + Quote(next->Scheme()));
        }
        // Once RedirectFor drops the body it stays dropped for every later hop.
        if (!step->keeps_body) body.reset();
        // Each hop's headers are rebuilt from the original request's headers, given the first URL,
        // the current one and the next.
        redirected_headers = HeadersForHop(request.headers, body.has_value(), request.url, *url, *next);
        headers = &redirected_headers;
        method = step->method;
        redirected_url = std::move(*next);
        url = &*redirected_url;
    }
}

}  // namespace

HttpClient::HttpClient(std::chrono::milliseconds limit, std::size_t max_decoded_body)
    : engine_(std::make_unique<Engine>()),
      exchanges_(std::make_unique<ExchangeRegistry>()),
      limit_(limit),
      max_decoded_body_(max_decoded_body) {}

HttpClient::~HttpClient() = default;

Result<HttpResponse> HttpClient::MakeRequest(std::string_view method, std::string_view url,
                                             const std::map<std::string, std::string>& headers,
                                             std::string_view body, std::string_view body_type,
                                             const ExchangeOptions& options) const {
    // Registering before Prepare lets a remembered cancel be consumed even when preparation fails;
    // the ticket unregisters when MakeRequest returns.
    const auto ticket = exchanges_->Register(options.exchange_id);
    const auto prepared = Prepare(method, url, headers, body, body_type);
    if (!prepared) return std::unexpected(prepared.error());
    // A per-exchange time limit replaces the client's default when given.
    return Exchange(*engine_, *prepared, options.time_limit.value_or(limit_), max_decoded_body_, options,
                    ticket->signal());
}

void HttpClient::Cancel(const std::string& exchange_id) const { exchanges_->Cancel(exchange_id); }

void HttpClient::CancelAll() const { exchanges_->CancelAll(); }

}  // namespace lumotern::httpclient
