/*
 * Reads the proxy environment variables once and picks, per request, the proxy for its scheme.
 * NO_PROXY is only stored here and handed out through no_proxy(); ProxyFor never consults it.
 */
#include "httpclient/proxy_settings.h"

#include <cstdlib>

namespace lumotern::httpclient {
namespace {

// The upper-case name wins. An empty value counts as unset, so HTTP_PROXY="" falls through to
// http_proxy.
std::string Variable(const char* upper, const char* lower) {
    for (const char* name : {upper, lower}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') return value;
    }
    return {};
}

bool IsLoopback(std::string_view host) {
    return host == "localhost" || host.ends_with(".localhost") || host.starts_with("127.") || host == "[::1]" ||
           host == "::1";
}

}  // namespace

ProxySettings ProxySettings::FromEnvironment() {
    ProxySettings settings;
    settings.http_proxy_ = Variable("HTTP_PROXY", "http_proxy");
    settings.https_proxy_ = Variable("HTTPS_PROXY", "https_proxy");
    settings.no_proxy_ = Variable("NO_PROXY", "no_proxy");
    return settings;
}

std::string ProxySettings::ProxyFor(const RequestUrl& url) const {
    if (http_proxy_.empty() && https_proxy_.empty()) return {};
    // Only "https" selects the HTTPS proxy; any other scheme, such as "ws", uses the HTTP one.
    const std::string& proxy = url.Scheme() == "https" ? https_proxy_ : http_proxy_;
    if (proxy.empty() || IsLoopback(url.Host())) return {};
    return proxy;
}

}  // namespace lumotern::httpclient
