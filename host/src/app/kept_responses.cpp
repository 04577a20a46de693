/*
 * Holds a small oldest-first queue of responses keyed by exchange id, under one mutex. Keep
 * replaces an entry with the same id and evicts the oldest entry when full. Take and Keep both go
 * through Remove, which expects the lock to be held.
 */
#include "app/kept_responses.h"

#include <algorithm>

namespace lumotern::app {

void KeptResponses::Keep(std::string exchange_id, httpclient::HttpResponse response) {
    // The dropped response is freed outside the lock: a large body takes a while to release.
    std::optional<httpclient::HttpResponse> dropped;
    // The lock is declared after dropped, so it is destroyed first and the mutex is released
    // before the dropped response is freed.
    std::lock_guard lock(mutex_);
    if (capacity_ == 0) return;
    // With capacity 4 and a,b,c,d kept, Keep(b) gives a,c,d,b with no eviction; the removal also
    // leaves room, so only one response is ever dropped.
    if (auto same = Remove(exchange_id); same) dropped = std::move(same);
    if (kept_.size() == capacity_) {
        dropped = std::move(kept_.front().second);
        kept_.pop_front();
    }
    kept_.emplace_back(std::move(exchange_id), std::move(response));
}

std::optional<httpclient::HttpResponse> KeptResponses::Take(const std::string& exchange_id) {
    std::lock_guard lock(mutex_);
    return Remove(exchange_id);
}

std::optional<httpclient::HttpResponse> KeptResponses::Remove(const std::string& exchange_id) {
    const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const auto& entry) { return entry.first == exchange_id; });
    if (found == kept_.end()) return std::nullopt;
    std::optional<httpclient::HttpResponse> taken = std::move(found->second);
    kept_.erase(found);
    return taken;
}

}  // namespace lumotern::app
