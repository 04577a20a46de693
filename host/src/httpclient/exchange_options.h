#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace lumotern::httpclient {

// How one exchange runs; the defaults are the client's fixed behaviour.
struct ExchangeOptions {
    std::optional<std::chrono::milliseconds> time_limit;  // none: the client's own limit
    bool verify_tls = true;
    bool follow_redirects = true;
    std::string exchange_id;  // "" cannot be cancelled by id
};

}  // namespace lumotern::httpclient
