#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "httpclient/cancellation.h"
#include "httpclient/exchange_options.h"
#include "support/error.h"

namespace lumotern::httpclient {

struct HttpResponse {
    int status = 0;
    std::string status_text;                     // reason phrase without the code
    std::map<std::string, std::string> headers;  // canonical name -> values joined with ", "
    std::string body;                            // text, or base64 when body_encoding is "base64"
    std::string body_encoding;                   // "text" or "base64"
    std::string content_type;
    std::string response_url;
    std::int64_t size_bytes = 0;
    std::int64_t time_ms = 0;
};

class Engine;  // libcurl state, defined in client.cpp

// A gzip body that decodes to more than this fails instead of taking the machine's memory; far
// above any real response, so only a decompression bomb meets it.
inline constexpr std::size_t kMaxDecodedBodyBytes = std::size_t{1} << 30;

// One client per process: shared connection cache, fixed overall time limit per request.
class HttpClient {
public:
    explicit HttpClient(std::chrono::milliseconds limit = std::chrono::seconds(30),
                        std::size_t max_decoded_body = kMaxDecodedBodyBytes);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Safe to call from many threads at once.
    Result<HttpResponse> MakeRequest(std::string_view method, std::string_view url,
                                     const std::map<std::string, std::string>& headers,
                                     std::string_view body, std::string_view body_type,
                                     const ExchangeOptions& options = {}) const;

    // The exchange with this id fails with "request cancelled" at once.
    void Cancel(const std::string& exchange_id) const;
    // For the quit: every exchange in flight fails at once, and so does every later one.
    void CancelAll() const;

private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<ExchangeRegistry> exchanges_;
    std::chrono::milliseconds limit_;
    std::size_t max_decoded_body_;
};

}  // namespace lumotern::httpclient
