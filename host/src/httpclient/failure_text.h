#pragma once

#include <curl/curl.h>

#include <string>
#include <string_view>

namespace lumotern::httpclient {

inline constexpr std::string_view kHeadTimeoutCause = "timeout awaiting response headers";
inline constexpr std::string_view kBodyTimeoutCause = "timeout reading response body";

// A one-line, readable cause for a failed transfer ("connection refused", "no such host", ...).
std::string DescribeCurlFailure(CURL* easy, CURLcode code, const char* error_text, bool head_complete);

// "DELETE" -> "Delete": how a method opens a failure message.
std::string MethodLabel(std::string_view method);

}  // namespace lumotern::httpclient
