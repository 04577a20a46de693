#pragma once

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <utility>

#include "support/error.h"

namespace lumotern::database {

// Lets one writer at a time through, in arrival order. The file admits one writer at a time
// anyway; waiting here instead of in the engine's busy handler (which sleeps and retries, and
// in the rollback journal could leave two upgrading readers waiting on each other until the
// timeout) keeps writers in order, and a plain mutex could starve a writer under steady load.
class WriteGate {
public:
    explicit WriteGate(std::chrono::milliseconds patience) : patience_(patience) {}

    // Held while alive; lets the next writer in when it goes.
    class Pass {
    public:
        Pass() = default;
        explicit Pass(WriteGate* gate) : gate_(gate) {}
        Pass(Pass&& other) noexcept : gate_(std::exchange(other.gate_, nullptr)) {}
        Pass& operator=(Pass&& other) noexcept;
        ~Pass();
        bool Held() const { return gate_ != nullptr; }

    private:
        WriteGate* gate_ = nullptr;
    };

    // Waits at most the patience given at construction; then fails as a locked database does.
    Result<Pass> Enter();

private:
    void Leave();

    std::chrono::milliseconds patience_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::list<char> queue_;  // one entry per waiting writer; an entry's address is its identity
    bool held_ = false;
};

}  // namespace lumotern::database
