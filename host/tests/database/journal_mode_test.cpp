/*
 * Checks that the store runs SQLite in write-ahead logging with synchronous FULL on every pooled
 * connection, and that a file left in rollback-journal mode is switched when opened. It also
 * checks that a separate reader process keeps reading without failures while one large write runs.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "store_fixture.h"
#include "web/child_process.h"

namespace lumotern::database {
namespace {

using testing::OpenQuietly;
using testing::SingleValue;
using testing::StoreTest;
using testing::TempDir;

class JournalModeTest : public StoreTest {};

TEST_F(JournalModeTest, TheStoreRunsInWriteAheadLoggingWithFullSyncOnEveryConnection) {
    EXPECT_EQ(SingleValue(*db_, "PRAGMA journal_mode", "journal_mode"), "text:wal");
    // Concurrent calls open further pooled connections; each must see the same settings.
    std::vector<std::thread> readers;
    std::vector<std::string> modes(4), syncs(4);
    for (int i = 0; i < 4; ++i) {
        // Each thread writes only its own slot, so no lock is needed. Running the threads at once
        // makes the pool hand out more connections.
        readers.emplace_back([&, i] {
            modes[i] = SingleValue(*db_, "PRAGMA journal_mode", "journal_mode");
            syncs[i] = SingleValue(*db_, "PRAGMA synchronous", "synchronous");
        });
    }
    for (auto& reader : readers) reader.join();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(modes[i], "text:wal");
        EXPECT_EQ(syncs[i], "int:2");  // FULL
    }
}

TEST(JournalMode, AStoreMadeWithTheRollbackJournalIsSwitchedWhenOpened) {
    TempDir dir;
    auto file = dir.path() / "old.db";
    {
        auto db = OpenQuietly(file);
        ASSERT_TRUE(db) << db.error().message;
        // Switches the file to the rollback journal. Leaving the block closes the store before the
        // reopen.
        ASSERT_TRUE((*db)->Execute("PRAGMA journal_mode=DELETE", {}));
    }
    auto db = OpenQuietly(file);
    ASSERT_TRUE(db) << db.error().message;
    EXPECT_EQ(SingleValue(**db, "PRAGMA journal_mode", "journal_mode"), "text:wal");
}

TEST_F(JournalModeTest, ASecondProcessReadingDuringAWriteDoesNotFail) {
    const auto file = dir_.path() / "store.db";
    const auto stop = dir_.path() / "stop";
    // The fresh store's settings table holds 8 rows, the base for the final count below.
    ASSERT_EQ(SingleValue(*db_, "SELECT count(*) AS n FROM settings", "n"), "int:8");

    // The test waits for the child to print ready before writing. After creating the stop file it
    // waits for a done line.
    lumotern::testing::ChildProcess reader(STORE_READER_PATH, {file.string(), stop.string()}, {});
    ASSERT_TRUE(reader.WaitForLine("ready")) << reader.Errors();

    // About 40 MB in one statement: far beyond the page cache, so the rollback journal would
    // hold the file's exclusive lock, and turn readers away, for much of the write.
    auto written = db_->Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
        "INSERT INTO settings (key, value) SELECT printf('bulk-%05d', i), printf('%.2000c', 'x') FROM n",
        {});
    ASSERT_TRUE(written) << written.error().message;
    // The stop file is created only after the write has committed.
    std::ofstream(stop) << "stop";

    auto done = reader.WaitForLine("done");
    ASSERT_TRUE(done) << reader.Errors();
    EXPECT_EQ(reader.Wait(), 0) << reader.Errors();
    std::smatch found;
    // reads must exceed one and failures must be zero. last must be 8 + 20000 = 20008 rows.
    ASSERT_TRUE(std::regex_search(*done, found, std::regex(R"(reads=(\d+) failures=(\d+) last=(-?\d+))"))) << *done;
    EXPECT_GT(std::stoll(found[1]), 1) << *done;
    EXPECT_EQ(found[2], "0") << *done;
    // The reader sees the write once it is committed.
    EXPECT_EQ(found[3], "20008") << *done;
}

}  // namespace
}  // namespace lumotern::database
