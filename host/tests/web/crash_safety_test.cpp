// The browser-mode executable killed outright, again and again, in the middle of a stream of
// writes: the file stays sound, every acknowledged write is kept, and no migration runs twice.
#include <signal.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/test_app.h"
#include "web/child_process.h"

namespace lumotern::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Ten rounds of start and kill share one database file. kMigrationCount is how many rows
// _migrations must hold once a clean start has run.
constexpr int kRounds = 10;
constexpr int kWriters = 3;
constexpr int kMigrationCount = 10;
// A fixed 64-character token, so every process started here accepts the same header.
const std::string kToken(64, 'c');

// port stays 0 until WaitUntilRunning reads it from the output.
struct Started {
    std::unique_ptr<ChildProcess> process;
    int port = 0;
};

// Launches the executable without waiting for it to come up.
Started Start(const std::string& db_path) {
    Started started;
    started.process = std::make_unique<ChildProcess>(
        LUMOTERN_WEB_EXECUTABLE, std::vector<std::string>{},
        std::vector<std::pair<std::string, std::string>>{{"LUMOTERN_DB_PATH", db_path}, {"LUMOTERN_WEB_TOKEN", kToken}});
    return started;
}

bool WaitUntilRunning(Started& started) {
    const auto line = started.process->WaitForLine("Lumotern is running at ", std::chrono::seconds(60));
    if (!line) return false;
    std::smatch match;
    static const std::regex port(R"(127\.0\.0\.1:(\d+)/)");
    if (!std::regex_search(*line, match, port)) return false;
    started.port = std::stoi(match[1]);
    return true;
}

// True only for status 200 and a body of exactly {"id":N,"result":null}. An error answer or a
// dropped connection both count as failure.
bool Call(httplib::Client& client, int id, const std::string& op, const nlohmann::json& args) {
    const nlohmann::json message{{"id", id}, {"op", op}, {"args", args}};
    const auto answer = client.Post("/bridge", {{"X-Lumotern-Token", kToken}}, message.dump(), "application/json");
    return answer && answer->status == 200 && answer->body == "{\"id\":" + std::to_string(id) + ",\"result\":null}";
}

// Writes rows until the server goes away; a row counts once its answer has arrived.
void WriteUntilKilled(int port, int round, int writer, std::mutex& lock, std::set<std::string>& acknowledged) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(std::chrono::seconds(30));
    // 20000 copies of one letter per writer: 'a' for writer 0, 'b' for writer 1, and so on.
    const std::string payload(20000, static_cast<char>('a' + writer));
    for (int i = 0;; ++i) {
        // Ids take the form round-writer-count, for example "3-1-7". They never repeat across
        // rounds, so the acknowledged set keeps growing.
        const std::string id = std::to_string(round) + "-" + std::to_string(writer) + "-" + std::to_string(i);
        // Every third call writes two statements in one text.
        const bool pair = i % 3 == 0;
        const std::string sql = pair ? "INSERT INTO kept_writes (id, payload) VALUES ($1, $2); "
                                       "UPDATE kept_writes SET payload = $2 || 'x' WHERE id = $1"
                                     : "INSERT INTO kept_writes (id, payload) VALUES ($1, $2)";
        // Returns on the first failed call, which after the kill is a lost connection. An id is
        // recorded only after its answer arrived.
        if (!Call(client, i, "DBExecute", {sql, {id, payload}})) return;
        const std::lock_guard guard(lock);
        acknowledged.insert(id);
    }
}

// Opens read-write without creating. Column returns the first column of each row as text, with
// NULL read as "".
struct Sqlite {
    explicit Sqlite(const std::string& path) { sqlite3_open_v2(path.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr); }
    ~Sqlite() { sqlite3_close_v2(handle); }
    std::vector<std::string> Column(const std::string& sql) const {
        std::vector<std::string> values;
        sqlite3_stmt* statement = nullptr;
        // A statement that fails to prepare is recorded as a test failure and yields no values.
        if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(handle);
            return values;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement, 0);
            values.emplace_back(text == nullptr ? "" : reinterpret_cast<const char*>(text));
        }
        sqlite3_finalize(statement);
        return values;
    }
    sqlite3* handle = nullptr;
};

void ExpectSound(const std::string& db_path, const std::set<std::string>& acknowledged, int round) {
    // A kill right at the start may come before the file exists.
    if (acknowledged.empty() && !std::filesystem::exists(db_path)) return;
    const Sqlite db(db_path);
    // integrity_check returns the single row "ok" when the file is sound.
    EXPECT_THAT(db.Column("PRAGMA integrity_check"), ::testing::ElementsAre("ok")) << "round " << round;
    const auto versions = db.Column("SELECT version FROM _migrations ORDER BY version");
    // A duplicate version would mean a migration was recorded twice.
    EXPECT_EQ(std::set<std::string>(versions.begin(), versions.end()).size(), versions.size()) << "round " << round;
    // Fewer rows are allowed, since a kill during migration can stop partway.
    EXPECT_LE(versions.size(), static_cast<std::size_t>(kMigrationCount));
    // With nothing acknowledged, kept_writes may not exist yet.
    if (acknowledged.empty()) return;
    const auto kept = db.Column("SELECT id FROM kept_writes");
    const std::set<std::string> present(kept.begin(), kept.end());
    std::size_t missing = 0;
    for (const auto& id : acknowledged) missing += present.contains(id) ? 0 : 1;
    EXPECT_EQ(missing, 0u) << "round " << round << ": " << acknowledged.size() << " acknowledged";
}

TEST(CrashSafety, KillsMidWriteLoseNoAcknowledgedWriteAndRepeatNoMigration) {
    TempDir dir;
    const std::string db_path = (dir.path() / "lumotern.db").string();
    std::set<std::string> acknowledged;
    std::mutex lock;
    // acknowledged grows across rounds, so each check covers every earlier round as well.
    for (int round = 0; round < kRounds; ++round) {
        Started web = Start(db_path);
        std::vector<std::jthread> writers;
        // Rounds 0 and 1 kill after 5 and 45 ms without waiting for the running line.
        if (round < 2) {
            // The first kills land while the store is being created and migrated.
            std::this_thread::sleep_for(std::chrono::milliseconds(5 + 40 * round));
        } else {
            ASSERT_TRUE(WaitUntilRunning(web)) << web.process->Output();
            httplib::Client setup("127.0.0.1", web.port);
            // IF NOT EXISTS, since later rounds reuse the table made in round 2.
            ASSERT_TRUE(Call(setup, 0, "DBExecute",
                             {"CREATE TABLE IF NOT EXISTS kept_writes (id TEXT PRIMARY KEY, payload TEXT)", nullptr}));
            for (int w = 0; w < kWriters; ++w) {
                // w and the port are copied. round, lock and acknowledged are shared by reference.
                writers.emplace_back([&, w, port = web.port] { WriteUntilKilled(port, round, w, lock, acknowledged); });
            }
            // The kill delay grows by 53 ms a round. Round 2 waits 256 ms and round 9 waits 627
            // ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(150 + 53 * round));
        }
        // Wait reaps the killed process. Then clear joins the writers, whose calls fail once the
        // server is gone, before ExpectSound reads acknowledged.
        web.process->Signal(SIGKILL);
        web.process->Wait();
        writers.clear();
        ExpectSound(db_path, acknowledged, round);
    }
    // More acknowledged writes than rounds, so the writers really ran.
    EXPECT_GT(acknowledged.size(), static_cast<std::size_t>(kRounds));

    // A clean start after all the kills must find every migration already recorded and apply none.
    Started last = Start(db_path);
    ASSERT_TRUE(WaitUntilRunning(last)) << last.process->Output();
    EXPECT_THAT(last.process->Output(), Not(HasSubstr("Migration applied")));
    last.process->Signal(SIGTERM);
    // SIGTERM must end the process with exit status 0.
    EXPECT_EQ(last.process->Wait(), 0) << last.process->Errors();
    const Sqlite db(db_path);
    // After the clean start, every migration is recorded exactly once.
    EXPECT_EQ(db.Column("SELECT version FROM _migrations").size(), static_cast<std::size_t>(kMigrationCount));
}

}  // namespace
}  // namespace lumotern::testing
