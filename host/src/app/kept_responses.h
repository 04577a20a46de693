#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "httpclient/client.h"

namespace lumotern::app {

// Responses of named exchanges, held until the interface's write of the send claims them, so
// a large body is not carried back to the host only to be stored. Only the latest few are
// held: a response whose write never comes is dropped once newer ones arrive.
class KeptResponses {
public:
    explicit KeptResponses(std::size_t capacity) : capacity_(capacity) {}

    void Keep(std::string exchange_id, httpclient::HttpResponse response);
    // The response kept under this id, which is no longer kept; nothing when none is.
    std::optional<httpclient::HttpResponse> Take(const std::string& exchange_id);

private:
    // Callers hold the lock.
    std::optional<httpclient::HttpResponse> Remove(const std::string& exchange_id);

    std::size_t capacity_;
    std::mutex mutex_;
    std::deque<std::pair<std::string, httpclient::HttpResponse>> kept_;  // oldest first
};

}  // namespace lumotern::app
