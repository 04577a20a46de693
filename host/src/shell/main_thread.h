#pragma once

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

namespace lumotern::shell {

// Hands work to the GTK main thread from any thread. Once closed (the main loop has ended),
// queued and later work is dropped instead of run, so no caller waits forever on a loop
// that no longer turns.
class MainThread : public std::enable_shared_from_this<MainThread> {
public:
    // Must be created on the thread that runs the GTK main loop.
    static std::shared_ptr<MainThread> Create();

    bool IsCurrent() const { return std::this_thread::get_id() == owner_; }

    // Runs task later on the main thread; returns false when already closed.
    bool Post(std::function<void()> task);

    // Runs fn on the main thread and waits for its value: in place when called there,
    // nullopt when the queue closes before fn could run.
    template <typename F>
    auto Call(F fn) -> std::optional<decltype(fn())>;

    // Drops everything still queued; later Posts fail.
    void Close();

private:
    struct Key {};

public:
    explicit MainThread(Key) : owner_(std::this_thread::get_id()) {}

private:
    void Drain();

    std::thread::id owner_;
    std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
    bool open_ = true;
};

template <typename F>
auto MainThread::Call(F fn) -> std::optional<decltype(fn())> {
    using T = decltype(fn());
    static_assert(!std::is_void_v<T>, "Call needs a value; return a bool for plain actions");
    if (IsCurrent()) return fn();
    // The promise lives in the task: a task dropped unrun breaks it and wakes the waiter.
    auto promise = std::make_shared<std::promise<T>>();
    auto future = promise->get_future();
    bool posted = Post([promise, fn = std::move(fn)]() mutable { promise->set_value(fn()); });
    promise.reset();
    if (!posted) return std::nullopt;
    try {
        return future.get();
    } catch (const std::future_error&) {
        return std::nullopt;
    }
}

}  // namespace lumotern::shell
