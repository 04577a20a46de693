#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace lumotern::bridge {

// Runs bridge calls off the UI thread. Calls may block for long (an HTTP exchange, a file
// dialog), so the pool is sized for many waiting calls rather than for the core count.
class WorkerPool {
public:
    explicit WorkerPool(std::size_t thread_count = 16);
    // Finishes the tasks already running; tasks still queued are dropped.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Submit(std::function<void()> task);

private:
    void Work(std::stop_token stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::jthread> threads_;
};

}  // namespace lumotern::bridge
