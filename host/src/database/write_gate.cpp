/*
 * Admits writers one at a time in queue order: Enter appends a waiter and waits until the gate is
 * free and its entry is first, and Leave, run when a Pass is destroyed or assigned over, clears
 * held_ and wakes all waiters.
 */
#include "database/write_gate.h"

#include <sqlite3.h>

#include "database/engine_error.h"

namespace lumotern::database {

WriteGate::Pass& WriteGate::Pass::operator=(Pass&& other) noexcept {
    if (this != &other) {
        if (gate_ != nullptr) {
            gate_->Leave();
        }
        gate_ = std::exchange(other.gate_, nullptr);
    }
    return *this;
}

WriteGate::Pass::~Pass() {
    if (gate_ != nullptr) {
        gate_->Leave();
    }
}

Result<WriteGate::Pass> WriteGate::Enter() {
    std::unique_lock lock(mutex_);
    // A list iterator stays valid while other entries are erased, so it marks this waiter's place.
    auto place = queue_.insert(queue_.end(), 0);
    bool admitted = changed_.wait_for(lock, patience_, [&] { return !held_ && queue_.begin() == place; });
    queue_.erase(place);
    if (!admitted) {
        // The writer behind this one may now be first in line.
        changed_.notify_all();
        return std::unexpected(EngineError(SQLITE_BUSY, {}));
    }
    held_ = true;
    return Pass(this);
}

void WriteGate::Leave() {
    {
        std::lock_guard lock(mutex_);
        held_ = false;
    }
    changed_.notify_all();
}

}  // namespace lumotern::database
