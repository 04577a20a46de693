/*
 * Decides whether a status is followed as a redirect and rebuilds the headers for each hop. Every
 * hop starts again from the user's original headers, so what one hop removed is not carried into
 * the next.
 */
#include "httpclient/redirect.h"

namespace lumotern::httpclient {

std::optional<RedirectStep> RedirectFor(int status, std::string_view method) {
    switch (status) {
        case 301:
        case 302:
        case 303:
            // 301, 302 and 303 keep GET and HEAD but turn every other method into GET without a
            // body: a redirected POST becomes GET.
            return RedirectStep{method == "GET" || method == "HEAD" ? std::string(method) : "GET", false};
        case 307:
        case 308:
            return RedirectStep{std::string(method), true};
        default:
            return std::nullopt;
    }
}

OutgoingHeaders HeadersForHop(const OutgoingHeaders& original, bool hop_has_body, const RequestUrl& first,
                              const RequestUrl& previous, const RequestUrl& next) {
    OutgoingHeaders headers = original;
    if (!hop_has_body) {
        for (const char* name : {"Content-Type", "Content-Encoding", "Content-Language", "Content-Location"}) {
            headers.erase(name);
        }
    }
    // Compared with the first host, not the previous one, so a chain that leaves the first host's
    // domain and returns to it sends credentials again on the return.
    if (!IsDomainOrSubdomain(next.Host(), first.Host())) {
        for (const char* name : {"Authorization", "Www-Authenticate", "Cookie", "Cookie2", "Proxy-Authorization",
                                 "Proxy-Authenticate"}) {
            headers.erase(name);
        }
    }
    if (previous.Scheme() == "https" && next.Scheme() == "http") {
        headers.erase("Referer");
    } else if (!headers.contains("Referer")) {
        headers["Referer"] = previous.WithoutCredentials();
    }
    return headers;
}

}  // namespace lumotern::httpclient
