#include <gtest/gtest.h>

#include <glib.h>

#include <atomic>
#include <thread>

#include "shell/main_thread.h"

namespace lumotern::shell {
namespace {

// Turns the default main context on this thread until quit() is called.
class MainLoop {
public:
    MainLoop() : loop_(g_main_loop_new(nullptr, FALSE)) {}
    ~MainLoop() { g_main_loop_unref(loop_); }
    void Run() { g_main_loop_run(loop_); }
    void Quit() { g_main_loop_quit(loop_); }

private:
    GMainLoop* loop_;
};

TEST(MainThread, CallFromAWorkerRunsOnTheMainThreadAndReturnsItsValue) {
    auto main_thread = MainThread::Create();
    MainLoop loop;
    const auto main_id = std::this_thread::get_id();
    std::optional<bool> ran_on_main;
    std::jthread worker([&] {
        ran_on_main = main_thread->Call([&] { return std::this_thread::get_id() == main_id; });
        main_thread->Post([&] { loop.Quit(); });
    });
    loop.Run();
    worker.join();
    EXPECT_EQ(ran_on_main, std::optional<bool>(true));
}

TEST(MainThread, CallOnTheMainThreadRunsInPlace) {
    auto main_thread = MainThread::Create();
    EXPECT_EQ(main_thread->Call([] { return 7; }), std::optional<int>(7));
}

TEST(MainThread, PostedTasksRunLaterInOrderEvenFromTheMainThread) {
    auto main_thread = MainThread::Create();
    MainLoop loop;
    std::vector<int> order;
    main_thread->Post([&] {
        order.push_back(1);
        main_thread->Post([&] {
            order.push_back(3);
            loop.Quit();
        });
        order.push_back(2);
    });
    EXPECT_TRUE(order.empty());
    loop.Run();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// After the loop has ended nothing may wait for it: a waiting caller is released and later
// work is refused.
TEST(MainThread, CloseReleasesAWaitingCallerAndRefusesLaterWork) {
    auto main_thread = MainThread::Create();
    std::atomic<bool> queued = false;
    std::optional<std::optional<int>> answer;
    std::jthread worker([&] {
        main_thread->Post([] {});
        queued = true;
        answer = main_thread->Call([] { return 1; });
    });
    while (!queued) std::this_thread::yield();
    // Give the worker time to block in Call; Close must release it either way.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    main_thread->Close();
    worker.join();
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(answer->has_value());
    EXPECT_FALSE(main_thread->Post([] {}));
    std::jthread late([&] { EXPECT_FALSE(main_thread->Call([] { return 2; }).has_value()); });
}

}  // namespace
}  // namespace lumotern::shell
