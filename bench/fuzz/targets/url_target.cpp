// A typed URL and a Location header through parsing, resolving and the headers of the next hop.
#include "fuzz_target.h"
#include "httpclient/redirect.h"
#include "httpclient/request_url.h"

namespace lumotern::fuzz {

void FuzzRedirectUrl(std::string_view input) {
    const std::string_view typed = TakeLine(input);
    const std::string_view location = TakeLine(input);
    const auto first = httpclient::RequestUrl::Parse(typed);
    if (!first) return;
    const std::string text = first->Text();
    const std::string redacted = first->Redacted();
    const std::string referer = first->WithoutCredentials();
    Check(referer.find('#') == std::string::npos, "a Referer carries no fragment", referer);
    // Only a URL the engine sends must survive its own text: other schemes (file: with a host,
    // say) are refused before their text is used.
    if (first->Scheme() == "http" || first->Scheme() == "https") {
        const auto again = httpclient::RequestUrl::Parse(text);
        Check(again.has_value(), "a URL's own text parses again", text);
    }

    const auto next = first->Resolve(location);
    if (!next) return;
    const httpclient::OutgoingHeaders original{
        {"Authorization", "Bearer secret"}, {"Cookie", "a=1"}, {"Content-Type", "text/plain"}, {"X-Kept", "1"}};
    const auto headers = httpclient::HeadersForHop(original, false, *first, *first, *next);
    Check(!headers.contains("Content-Type"), "a hop without body drops Content-Type");
    Check(headers.contains("X-Kept"), "other headers are repeated");
    const bool same_site = httpclient::IsDomainOrSubdomain(next->Host(), first->Host());
    Check(headers.contains("Authorization") == same_site, "credentials go only to the first host and below",
          next->Host() + " from " + first->Host());
    if (first->Scheme() == "https" && next->Scheme() == "http") {
        Check(!headers.contains("Referer"), "no Referer from https to http");
    }
    (void)next->Redacted();
}

}  // namespace lumotern::fuzz
