#pragma once

#include <string>
#include <string_view>

#include "httpclient/curl_handles.h"
#include "support/error.h"

namespace lumotern::httpclient {

// An absolute URL parsed once; its text comes out normalised (scheme and host as libcurl writes
// them, spaces and non-ASCII in path and query percent-encoded).
class RequestUrl {
public:
    static Result<RequestUrl> Parse(std::string_view text);

    // The target of a Location header, relative to this URL.
    Result<RequestUrl> Resolve(std::string_view location) const;

    RequestUrl(const RequestUrl& other);
    RequestUrl& operator=(const RequestUrl& other);
    RequestUrl(RequestUrl&&) noexcept = default;
    RequestUrl& operator=(RequestUrl&&) noexcept = default;

    std::string Text() const;
    CURLU* handle() const { return handle_.get(); }
    bool has_password() const { return has_password_; }
    std::string Redacted() const;            // password replaced by "xxxxx", for messages
    std::string WithoutCredentials() const;  // no user, password or fragment, for Referer
    std::string Scheme() const;              // lower case
    std::string Host() const;                // lower case, IPv6 in brackets

private:
    RequestUrl(UrlHandle handle, bool may_have_password);
    std::string Part(CURLUPart part) const;

    UrlHandle handle_;
    bool has_password_ = false;
};

// True when host equals parent or ends with "." + parent (IP literals only match themselves).
bool IsDomainOrSubdomain(std::string_view host, std::string_view parent);

}  // namespace lumotern::httpclient
