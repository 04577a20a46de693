/*
 * Checks WriteGate, which lets one writer through at a time. A second Enter that waits longer than
 * the gate's timeout fails with the engine's locked message. Writers that are waiting get through
 * in the order they arrived.
 */
#include <chrono>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "database/write_gate.h"

namespace lumotern::database {
namespace {

using namespace std::chrono_literals;

TEST(WriteGate, AWriterThatWaitsTooLongFailsAsALockedDatabase) {
    WriteGate gate(50ms);
    auto first = gate.Enter();
    ASSERT_TRUE(first);
    // The first pass is still held, so this call waits about 50 ms and then fails.
    auto second = gate.Enter();
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().message, "database is locked (5)");
    *first = WriteGate::Pass();
    EXPECT_TRUE(gate.Enter());
}

TEST(WriteGate, WritersGoThroughInArrivalOrder) {
    WriteGate gate(5s);
    auto holder = gate.Enter();
    ASSERT_TRUE(holder);
    std::mutex order_mutex;
    std::vector<int> order;
    std::vector<std::thread> writers;
    for (int i = 0; i < 4; ++i) {
        writers.emplace_back([&, i] {
            auto pass = gate.Enter();
            std::lock_guard lock(order_mutex);
            order.push_back(pass ? i : -1);
        });
        // Let each writer join the queue before the next one comes.
        std::this_thread::sleep_for(30ms);
    }
    *holder = WriteGate::Pass();
    for (auto& writer : writers) {
        writer.join();
    }
    // Each writer records its index once its Enter returns. Any -1 would mean a writer timed out
    // within the 5 s limit.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
}  // namespace lumotern::database
