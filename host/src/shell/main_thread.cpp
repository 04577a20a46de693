#include "shell/main_thread.h"

#include <glib.h>

namespace lumotern::shell {
namespace {

// The callback owns one strong reference to the queue for as long as it is scheduled.
using QueueRef = std::shared_ptr<MainThread>;

}  // namespace

std::shared_ptr<MainThread> MainThread::Create() {
    return std::make_shared<MainThread>(Key{});
}

bool MainThread::Post(std::function<void()> task) {
    bool schedule = false;
    {
        std::lock_guard lock(mutex_);
        if (!open_) return false;
        schedule = tasks_.empty();
        tasks_.push_back(std::move(task));
    }
    if (schedule) {
        auto ref = std::make_unique<QueueRef>(shared_from_this());
        // An idle source always runs later, even when posted from the main thread itself.
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer data) -> gboolean {
                static_cast<QueueRef*>(data)->get()->Drain();
                return G_SOURCE_REMOVE;
            },
            ref.release(), [](gpointer data) { std::unique_ptr<QueueRef> owned(static_cast<QueueRef*>(data)); });
    }
    return true;
}

void MainThread::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
    }
    for (auto& task : batch) task();
}

void MainThread::Close() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        open_ = false;
        dropped.swap(tasks_);
    }
}

}  // namespace lumotern::shell
