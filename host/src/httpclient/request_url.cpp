/*
 * Wraps a libcurl URL handle with deep copies, a password flag and the text forms the client
 * needs. Parse keeps the typed path as written, and Resolve applies a Location to a copy of the
 * current URL. Redacted and WithoutCredentials edit throw-away copies, so the stored URL never
 * changes after it is built.
 */
#include "httpclient/request_url.h"

#include <algorithm>

#include "httpclient/header_names.h"

namespace lumotern::httpclient {
namespace {

// Unknown schemes are accepted, spaces are allowed, and unsafe characters are percent-encoded when
// the URL is set.
constexpr unsigned int kSetFlags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE | CURLU_URLENCODE;
// The typed URL goes out with its path as written ("/a/../b" included), as an API tool must be able
// to send it; only a Location is resolved against its base, dot segments and all.
constexpr unsigned int kTypedUrlFlags = kSetFlags | CURLU_PATH_AS_IS;

UrlHandle Duplicate(const UrlHandle& handle) { return UrlHandle(curl_url_dup(handle.get())); }

std::string TextOf(CURLU* handle) {
    char* raw = nullptr;
    if (curl_url_get(handle, CURLUPART_URL, &raw, 0) != CURLUE_OK) return {};
    const CurlString owned(raw);
    return std::string(owned.get());
}

}  // namespace

Result<RequestUrl> RequestUrl::Parse(std::string_view text) {
    UrlHandle handle(curl_url());
    if (!handle) return Fail("out of memory");
    const std::string owned(text);
    if (const CURLUcode rc = curl_url_set(handle.get(), CURLUPART_URL, owned.c_str(), kTypedUrlFlags); rc != CURLUE_OK) {
        return Fail(curl_url_strerror(rc));
    }
    // Without an "@" there is no user information to look for.
    return RequestUrl(std::move(handle), text.find('@') != std::string_view::npos);
}

Result<RequestUrl> RequestUrl::Resolve(std::string_view location) const {
    UrlHandle target = Duplicate(handle_);
    if (!target) return Fail("out of memory");
    const std::string owned(location);
    if (const CURLUcode rc = curl_url_set(target.get(), CURLUPART_URL, owned.c_str(), kSetFlags); rc != CURLUE_OK) {
        return Fail(curl_url_strerror(rc));
    }
    // A relative Location such as "/next" has no "@" yet may keep the base's user information, so
    // the base's flag also triggers the check. The constructor then keeps the flag only if a
    // password is really present.
    return RequestUrl(std::move(target), has_password_ || location.find('@') != std::string_view::npos);
}

RequestUrl::RequestUrl(UrlHandle handle, bool may_have_password)
    : handle_(std::move(handle)), has_password_(may_have_password && !Part(CURLUPART_PASSWORD).empty()) {}

// Copies duplicate the handle, so two RequestUrl objects never share one CURLU.
RequestUrl::RequestUrl(const RequestUrl& other)
    : handle_(Duplicate(other.handle_)), has_password_(other.has_password_) {}

RequestUrl& RequestUrl::operator=(const RequestUrl& other) {
    if (this != &other) {
        handle_ = Duplicate(other.handle_);
        has_password_ = other.has_password_;
    }
    return *this;
}

// Any failure, including a part the URL lacks, gives "", which Scheme and Host pass on
// lower-cased.
std::string RequestUrl::Part(CURLUPart part) const {
    char* raw = nullptr;
    if (curl_url_get(handle_.get(), part, &raw, 0) != CURLUE_OK) return {};
    const CurlString owned(raw);
    return std::string(owned.get());
}

std::string RequestUrl::Text() const { return TextOf(handle_.get()); }

std::string RequestUrl::Redacted() const {
    if (!has_password_) return Text();
    const UrlHandle copy = Duplicate(handle_);
    curl_url_set(copy.get(), CURLUPART_PASSWORD, "xxxxx", 0);
    return TextOf(copy.get());
}

std::string RequestUrl::WithoutCredentials() const {
    const UrlHandle copy = Duplicate(handle_);
    // Setting a part to null removes it from the copy.
    curl_url_set(copy.get(), CURLUPART_USER, nullptr, 0);
    curl_url_set(copy.get(), CURLUPART_PASSWORD, nullptr, 0);
    curl_url_set(copy.get(), CURLUPART_FRAGMENT, nullptr, 0);
    return TextOf(copy.get());
}

std::string RequestUrl::Scheme() const { return ToLower(Part(CURLUPART_SCHEME)); }

std::string RequestUrl::Host() const { return ToLower(Part(CURLUPART_HOST)); }

bool IsDomainOrSubdomain(std::string_view host, std::string_view parent) {
    if (host == parent) return true;
    // An IP literal has no subdomains.
    if (host.find(':') != std::string_view::npos || host.starts_with('[')) return false;
    // A parent made only of digits and dots is an IPv4 literal and matches only itself.
    if (!parent.empty() && std::all_of(parent.begin(), parent.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; })) {
        return false;
    }
    // "api.host.test" under "host.test": 13 > 10, the suffix matches and the byte before it is
    // '.', so the result is true. "badhost.test" fails on the 'd'.
    return host.size() > parent.size() + 1 && host.ends_with(parent) && host[host.size() - parent.size() - 1] == '.';
}

}  // namespace lumotern::httpclient
