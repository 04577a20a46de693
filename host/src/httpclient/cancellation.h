#pragma once

#include <curl/curl.h>

#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace lumotern::httpclient {

inline constexpr std::string_view kCancelledCause = "request cancelled";

// The cancel state of one exchange. Cancel may come from any thread; it wakes the transfer's
// wait at once instead of at its next poll.
class CancelSignal {
public:
    void Cancel();
    bool cancelled() const { return cancelled_.load(std::memory_order_acquire); }

    // The multi handle a hop is waiting in, for the wake-up; detach before it goes away.
    void Attach(CURLM* multi);
    void Detach();

private:
    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    CURLM* waiting_in_ = nullptr;
};

// The exchanges in flight by id. A cancel for an id not yet registered is remembered, since the
// cancel and the send travel as separate calls and may be served in either order.
class ExchangeRegistry {
public:
    // Unregisters the exchange when it goes.
    class Ticket {
    public:
        Ticket(ExchangeRegistry& registry, std::string id, std::shared_ptr<CancelSignal> signal);
        ~Ticket();
        Ticket(const Ticket&) = delete;
        Ticket& operator=(const Ticket&) = delete;
        CancelSignal& signal() const { return *signal_; }

    private:
        ExchangeRegistry& registry_;
        std::string id_;
        std::shared_ptr<CancelSignal> signal_;
    };

    // The id may be empty (not cancellable by id; still cancelled by CancelAll).
    std::unique_ptr<Ticket> Register(const std::string& id);
    // Unknown and finished ids are not an error.
    void Cancel(const std::string& id);
    // Cancels everything in flight and every exchange registered from now on.
    void CancelAll();

private:
    void Unregister(const std::string& id, const CancelSignal* signal);

    std::mutex mutex_;
    bool closing_ = false;
    std::multimap<std::string, std::shared_ptr<CancelSignal>> in_flight_;
    std::deque<std::string> early_cancels_;
};

}  // namespace lumotern::httpclient
