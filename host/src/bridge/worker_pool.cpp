/*
 * A fixed set of jthreads shares one queue guarded by a mutex: Submit appends a task and wakes one
 * thread, and each thread takes tasks from the front and runs them outside the lock, so other
 * threads keep taking tasks meanwhile.
 */
#include "bridge/worker_pool.h"

#include <utility>

namespace lumotern::bridge {

WorkerPool::WorkerPool(std::size_t thread_count) {
    threads_.reserve(thread_count);
    for (std::size_t i = 0; i < thread_count; ++i) {
        threads_.emplace_back([this](std::stop_token stop) { Work(stop); });
    }
}

WorkerPool::~WorkerPool() {
    for (auto& thread : threads_) thread.request_stop();
    // jthread joins on destruction; the stop requests wake the waiting workers.
    threads_.clear();
}

void WorkerPool::Submit(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void WorkerPool::Work(std::stop_token stop) {
    while (true) {
        std::function<void()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, stop, [this] { return !queue_.empty(); });
            // The stop-aware wait returns on a stop request even while tasks are queued, so those
            // tasks are abandoned.
            if (stop.stop_requested()) return;
            task = std::move(queue_.front());
            queue_.pop_front();
        }
        task();
    }
}

}  // namespace lumotern::bridge
