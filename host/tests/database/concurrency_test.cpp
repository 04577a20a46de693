/*
 * Drives one shared DB from many threads, and from raw SQLite connections that act as other
 * processes. It checks that concurrent writes all land, that writes wait out locks held elsewhere
 * while reads carry on, and that Close during traffic makes calls end with an error. Worker
 * threads report through Failures, and the main thread asserts only after joining them.
 */
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "database/sqlite_handle.h"
#include "store_fixture.h"

namespace lumotern::database {
namespace {

using testing::SingleValue;
using testing::StoreTest;

// Collects failures from worker threads; gtest assertions belong on the main thread.
class Failures {
public:
    void Add(std::string message) {
        std::lock_guard lock(mutex_);
        messages_.push_back(std::move(message));
    }
    // Hands over every message collected so far; call it only after all workers have been joined.
    std::vector<std::string> Take() {
        std::lock_guard lock(mutex_);
        return std::move(messages_);
    }

private:
    std::mutex mutex_;
    std::vector<std::string> messages_;
};

// The outcome of a query without its rows.
Status WithoutRows(const Result<std::vector<Row>>& rows) {
    // Keeps only the error, so Select and Execute results fit the same Status check.
    if (!rows) {
        return std::unexpected(rows.error());
    }
    return {};
}

class ConcurrencyTest : public StoreTest {};

TEST_F(ConcurrencyTest, EveryWriteOfManyThreadsLandsWhileReadsRunAlongside) {
    constexpr int kWriters = 8;
    constexpr int kWritesEach = 60;
    const std::string upsert =
        "INSERT INTO settings (key, value, updated_at) VALUES ($1, $2, CURRENT_TIMESTAMP) "
        "ON CONFLICT(key) DO UPDATE SET value = $2, updated_at = CURRENT_TIMESTAMP";
    const std::string bump =
        "INSERT INTO settings (key, value) VALUES ('counter', '1') "
        "ON CONFLICT(key) DO UPDATE SET value = CAST(value AS INTEGER) + 1";
    Failures failures;
    std::atomic<bool> writing{true};
    std::vector<std::thread> threads;
    for (int writer = 0; writer < kWriters; ++writer) {
        threads.emplace_back([&, writer] {
            for (int i = 0; i < kWritesEach; ++i) {
                // Each writer cycles through 20 keys, so 8 writers leave 160 distinct k keys, and
                // each key is written three times.
                std::string key = "k" + std::to_string(writer) + "_" + std::to_string(i % 20);
                // Half the writers wrap their upsert in a transaction of its own.
                std::string statement = writer % 2 == 0 ? upsert : "BEGIN IMMEDIATE; " + upsert + "; COMMIT";
                // For odd writers one Execute call carries three statements. i is bound as a
                // double.
                if (auto done = db_->Execute(statement, {key, static_cast<double>(i)}); !done) {
                    failures.Add(done.error().message);
                }
                // Every third write goes through a query that writes.
                auto bumped = i % 3 == 0 ? WithoutRows(db_->Select(bump + " RETURNING value", {}))
                                         : db_->Execute(bump, {});
                if (!bumped) {
                    failures.Add(bumped.error().message);
                }
            }
        });
    }
    for (int reader = 0; reader < 2; ++reader) {
        threads.emplace_back([&] {
            while (writing) {
                if (auto rows = db_->Select("SELECT key, value, updated_at FROM settings", {}); !rows) {
                    failures.Add(rows.error().message);
                }
            }
        });
    }
    // Writers are the first kWriters entries in threads. Joining them before clearing writing
    // keeps the readers busy for the whole write phase. Clearing it afterwards lets the reader
    // loops end, so their joins return.
    for (int i = 0; i < kWriters; ++i) {
        threads[i].join();
    }
    writing = false;
    // joinable() skips the writers already joined.
    for (auto& thread : threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    EXPECT_EQ(failures.Take(), std::vector<std::string>{});
    // Worked numbers: 8 × 20 = 160 keys. The counter is bumped once per iteration, 8 × 60 = 480,
    // so a lost update shows as a lower count. k7_19 was last written at i = 59 as the double 59,
    // hence text 59.0.
    EXPECT_EQ(SingleValue(*db_, "SELECT count(*) AS n FROM settings WHERE key LIKE 'k%'", "n"),
              "int:" + std::to_string(kWriters * 20));
    EXPECT_EQ(SingleValue(*db_, "SELECT value FROM settings WHERE key = 'counter'", "value"),
              "text:" + std::to_string(kWriters * kWritesEach));
    EXPECT_EQ(SingleValue(*db_, "SELECT value FROM settings WHERE key = 'k7_19'", "value"), "text:59.0");
}

TEST_F(ConcurrencyTest, AWriteWaitsForALockHeldByAnotherProcess) {
    // A second raw connection stands in for another process. It holds the write lock until the
    // release thread commits about 300 ms later.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir_.path() / "store.db").c_str(), &raw), SQLITE_OK);
    SqliteHandle other(raw);
    ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr);
    });
    // This call must wait for the lock rather than fail at once.
    auto written = db_->Execute("INSERT INTO projects (uid, name) VALUES ('p1', 'One')", {});
    release.join();
    EXPECT_TRUE(written) << written.error().message;
    EXPECT_EQ(SingleValue(*db_, "SELECT name FROM projects", "name"), "text:One");
}

TEST_F(ConcurrencyTest, ReadsGoOnWhileAWriteWaitsForItsLock) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open((dir_.path() / "store.db").c_str(), &raw), SQLITE_OK);
    SqliteHandle other(raw);
    // Its commit may meet the waiting writer's momentary read lock, so it waits as well.
    sqlite3_busy_timeout(other.get(), 5000);
    // Another process is about to write: it holds the reserved lock, which still admits readers.
    ASSERT_EQ(sqlite3_exec(other.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // write_done lets the main thread confirm that the insert is still blocked after its reads.
    std::atomic<bool> write_done{false};
    Status written;
    std::thread writer([&] {
        written = db_->Execute("INSERT INTO projects (uid, name) VALUES ('p1', 'One')", {});
        write_done = true;
    });
    // Gives the writer time to start and block behind the reserved lock before the reads begin.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int i = 0; i < 3; ++i) {
        auto rows = db_->Select("SELECT count(*) AS n FROM projects", {});
        ASSERT_TRUE(rows) << rows.error().message;
    }
    // The reads above succeeded while the insert was still waiting.
    EXPECT_FALSE(write_done);
    ASSERT_EQ(sqlite3_exec(other.get(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    writer.join();
    EXPECT_TRUE(written) << written.error().message;
    EXPECT_EQ(SingleValue(*db_, "SELECT count(*) AS n FROM projects", "n"), "int:1");
}

TEST_F(ConcurrencyTest, CloseWhileCallsRunLetsThemFinishOrFailCleanly) {
    Failures unexpected;
    std::atomic<int> completed{0};
    std::vector<std::thread> threads;
    // Even threads insert new keys and odd threads read. Each loops until a call fails, so the
    // joins only return if every call made after Close ends in an error.
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0;; ++i) {
                auto result = t % 2 == 0
                                  ? db_->Execute("INSERT OR REPLACE INTO settings (key, value) VALUES ($1, 'v')",
                                                 {"c" + std::to_string(t) + "_" + std::to_string(i)})
                                  : WithoutRows(db_->Select("SELECT * FROM settings", {}));
                if (!result) {
                    // After Close the only accepted error is "database is closed"; any other
                    // message is recorded.
                    if (result.error().message != "database is closed") {
                        unexpected.Add(result.error().message);
                    }
                    return;
                }
                ++completed;
            }
        });
    }
    // Waits for 50 successful calls, so Close lands while calls are still in flight.
    while (completed < 50) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(db_->Close());
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(unexpected.Take(), std::vector<std::string>{});
}

}  // namespace
}  // namespace lumotern::database
