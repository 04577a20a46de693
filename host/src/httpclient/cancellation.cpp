/*
 * Tracks exchanges in flight by id so that a cancel from any thread can reach them. Register makes
 * a CancelSignal and cancels it at once after CancelAll or when an early cancel for that id was
 * remembered; Cancel signals every exchange with that id or remembers the id; a Ticket's
 * destructor removes only its own signal.
 */
#include "httpclient/cancellation.h"

#include <algorithm>

namespace lumotern::httpclient {
namespace {

// Cancels whose send never arrives are forgotten after this many newer ones.
constexpr std::size_t kMaxEarlyCancels = 64;

}  // namespace

void CancelSignal::Cancel() {
    // The flag is set before locking, so a polling transfer may see it before the wakeup; the
    // wakeup goes only to an attached multi handle.
    cancelled_.store(true, std::memory_order_release);
    const std::lock_guard guard(mutex_);
    if (waiting_in_ != nullptr) curl_multi_wakeup(waiting_in_);
}

void CancelSignal::Attach(CURLM* multi) {
    const std::lock_guard guard(mutex_);
    waiting_in_ = multi;
}

void CancelSignal::Detach() {
    const std::lock_guard guard(mutex_);
    waiting_in_ = nullptr;
}

ExchangeRegistry::Ticket::Ticket(ExchangeRegistry& registry, std::string id, std::shared_ptr<CancelSignal> signal)
    : registry_(registry), id_(std::move(id)), signal_(std::move(signal)) {}

ExchangeRegistry::Ticket::~Ticket() { registry_.Unregister(id_, signal_.get()); }

std::unique_ptr<ExchangeRegistry::Ticket> ExchangeRegistry::Register(const std::string& id) {
    auto signal = std::make_shared<CancelSignal>();
    {
        const std::lock_guard guard(mutex_);
        const auto early = std::find(early_cancels_.begin(), early_cancels_.end(), id);
        // An empty id never matches a remembered cancel; a matched one is consumed, so it cancels
        // only one registration.
        if (closing_ || (!id.empty() && early != early_cancels_.end())) {
            if (early != early_cancels_.end()) early_cancels_.erase(early);
            signal->Cancel();
        }
        in_flight_.emplace(id, signal);
    }
    return std::make_unique<Ticket>(*this, id, std::move(signal));
}

void ExchangeRegistry::Cancel(const std::string& id) {
    if (id.empty()) return;
    const std::lock_guard guard(mutex_);
    const auto [first, last] = in_flight_.equal_range(id);
    if (first == last) {
        early_cancels_.push_back(id);
        // At most 64 ids wait, the oldest dropped first.
        if (early_cancels_.size() > kMaxEarlyCancels) early_cancels_.pop_front();
        return;
    }
    for (auto it = first; it != last; ++it) it->second->Cancel();
}

void ExchangeRegistry::CancelAll() {
    const std::lock_guard guard(mutex_);
    closing_ = true;
    for (auto& [id, signal] : in_flight_) signal->Cancel();
}

void ExchangeRegistry::Unregister(const std::string& id, const CancelSignal* signal) {
    const std::lock_guard guard(mutex_);
    const auto [first, last] = in_flight_.equal_range(id);
    for (auto it = first; it != last; ++it) {
        // Ids may repeat, so the entry is matched by its signal pointer.
        if (it->second.get() == signal) {
            in_flight_.erase(it);
            return;
        }
    }
}

}  // namespace lumotern::httpclient
