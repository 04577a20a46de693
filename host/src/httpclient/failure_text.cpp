/*
 * Turns a failed libcurl transfer into a short one-line cause, and formats method names for
 * failure messages. DescribeCurlFailure picks a fixed text for timeouts, a lookup message naming
 * the host taken from the effective URL, or the OS error for failed connects, and otherwise the
 * flattened libcurl error text.
 */
#include "httpclient/failure_text.h"

#include <cstring>

#include "httpclient/curl_handles.h"
#include "httpclient/header_names.h"

namespace lumotern::httpclient {
namespace {

std::string OneLine(std::string_view text) {
    std::string out(TrimBlanks(text));
    for (char& c : out) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return out;
}

std::string SystemMessage(long error_number) {
    std::string text = std::strerror(static_cast<int>(error_number));
    // "Connection refused" becomes "connection refused", so it reads well in the middle of a
    // message.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
    return text;
}

std::string HostOf(CURL* easy) {
    char* url = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
    const UrlHandle parsed(curl_url());
    char* host = nullptr;
    // If any step fails, even a missing URL, the host is empty and the message reads "lookup : no
    // such host".
    if (url == nullptr || !parsed || curl_url_set(parsed.get(), CURLUPART_URL, url, CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        return {};
    }
    const CurlString owned(host);
    return owned.get();
}

}  // namespace

std::string DescribeCurlFailure(CURL* easy, CURLcode code, const char* error_text, bool head_complete) {
    // Prefers the error buffer when it holds text, and falls back to libcurl's generic message for
    // the code.
    const std::string detail = OneLine(error_text != nullptr && *error_text != '\0' ? error_text : curl_easy_strerror(code));
    switch (code) {
        case CURLE_OPERATION_TIMEDOUT:
            return std::string(head_complete ? kBodyTimeoutCause : kHeadTimeoutCause);
        case CURLE_COULDNT_RESOLVE_HOST:
            return "lookup " + HostOf(easy) + ": no such host";
        case CURLE_COULDNT_CONNECT: {
            long os_error = 0;
            curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &os_error);
            return os_error != 0 ? SystemMessage(os_error) : detail;
        }
        default:
            return detail;
    }
}

std::string MethodLabel(std::string_view method) {
    // An empty method is labelled "Get"; "pAtCh" becomes "Patch". A first character that is not a
    // letter stays as it is.
    if (method.empty()) return "Get";
    std::string label = ToLower(method);
    if (label[0] >= 'a' && label[0] <= 'z') label[0] = static_cast<char>(label[0] - 32);
    return label;
}

}  // namespace lumotern::httpclient
