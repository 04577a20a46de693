#pragma once

#include <string>
#include <string_view>

#include "httpclient/request_url.h"

namespace lumotern::httpclient {

// HTTP_PROXY, HTTPS_PROXY and NO_PROXY (either letter case), read once when the client is made.
class ProxySettings {
public:
    static ProxySettings FromEnvironment();

    // The proxy URL for a request, or "" for a direct connection. Loopback hosts are always direct.
    std::string ProxyFor(const RequestUrl& url) const;
    const std::string& no_proxy() const { return no_proxy_; }

private:
    std::string http_proxy_;
    std::string https_proxy_;
    std::string no_proxy_;
};

}  // namespace lumotern::httpclient
