// Store figures: a one-row settings query, a 10,000-row query of request summaries (as maps and
// read in place, the way the bridge writes its answer), and
// 8 threads each upserting 500 settings rows at once. Prints medians and wall times.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include <unistd.h>

#include <fmt/format.h>

#include "database/db.h"
#include "database/row_sink.h"

namespace {

using lumotern::database::DB;
using lumotern::database::ResultColumn;
using lumotern::database::ResultRow;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration elapsed) {
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

// Runs the action repeatedly and prints median and 90th percentile of its duration.
void Measure(const std::string& label, int runs, const std::function<void()>& action) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = Clock::now();
        action();
        times.push_back(Milliseconds(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    fmt::print("{:<44} median {:8.3f} ms   p90 {:8.3f} ms   ({} runs)\n", label, times[times.size() / 2],
               times[times.size() * 9 / 10], runs);
}

void Require(bool ok, const std::string& what) {
    if (!ok) {
        fmt::print(stderr, "benchmark failed: {}\n", what);
        std::exit(1);
    }
}

void SeedRequests(const DB& db, int count) {
    // Rows as the interface writes them, each with a stored response that the summary skips.
    auto seeded = db.Execute(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $1) "
        "INSERT INTO requests (id, collection_id, project_id, name, method, url, response) "
        "SELECT printf('req-%08d', i), CASE WHEN i % 3 = 0 THEN NULL ELSE printf('col-%03d', i % 50) END, "
        "CASE WHEN i % 10 = 0 THEN 'other' ELSE 'bench' END, printf('Request %d', i), 'GET', "
        "printf('https://api.example.test/items/%d?page=1', i), "
        "json_object('status', 200, 'body', printf('%.2000c', 'x')) FROM n",
        {count});
    Require(seeded.has_value(), seeded ? "" : seeded.error().message);
}

// Reads every value of every row, as the bridge's answer does, and keeps none of them.
class ReadingSink final : public lumotern::database::RowSink {
public:
    void BeginResult(const std::vector<ResultColumn>& columns) override {
        columns_ = columns;
        rows = 0;
    }
    void AddRow(const ResultRow& row) override {
        ++rows;
        for (const ResultColumn& column : columns_) {
            auto value = row.Read(column);
            if (const auto* text = std::get_if<std::string_view>(&value)) text_bytes += text->size();
        }
    }
    int rows = 0;
    std::size_t text_bytes = 0;

private:
    std::vector<ResultColumn> columns_;
};

// Each thread upserts its own keys; prints the wall time and whether every write landed.
bool RunUpserts(const DB& db, const std::string& upsert, int thread_count, int writes_each) {
    std::string prefix = fmt::format("bench{}_", thread_count);
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    auto start = Clock::now();
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < writes_each; ++i) {
                if (!db.Execute(upsert, {fmt::format("{}{}_{}", prefix, t, i), static_cast<double>(i)})) {
                    ++failures;
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    double wall = Milliseconds(Clock::now() - start);
    auto landed = db.Select("SELECT count(*) AS n FROM settings WHERE key LIKE $1", {prefix + "%"});
    Require(landed.has_value(), "count of upserts");
    auto count = std::get<std::int64_t>(landed->front().at("n"));
    int total = thread_count * writes_each;
    fmt::print("{:<44} wall {:9.1f} ms   {:.0f} writes/s   landed {}/{}   failed {}\n",
               fmt::format("{} thread(s) x {} settings upserts", thread_count, writes_each), wall,
               total / (wall / 1000), count, total, failures.load());
    return count == total && failures == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path base = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
    auto dir = base / fmt::format("lumotern-db-bench-{}", ::getpid());
    auto opened = DB::Initialize((dir / "bench.db").string());
    Require(opened.has_value(), opened ? "" : opened.error().message);
    const DB& db = **opened;

    Measure("one settings row (SELECT value ... key = $1)", 2000, [&] {
        auto rows = db.Select("SELECT value FROM settings WHERE key = $1", {"theme"});
        Require(rows && rows->size() == 1, "settings query");
    });

    // 11,111 seeded rows, every tenth in another project: 10,000 for the measured project.
    SeedRequests(db, 11111);
    const std::string summaries =
        "SELECT id, collection_id, project_id, name, method, url, created_at FROM requests WHERE project_id = $1";
    Measure("10,000 request summaries", 30, [&] {
        auto rows = db.Select(summaries, {"bench"});
        Require(rows && rows->size() == 10000, "summaries query");
    });
    Measure("10,000 request summaries, read in place", 30, [&] {
        ReadingSink sink;
        auto read = db.SelectEach(summaries, {"bench"}, sink);
        Require(read && sink.rows == 10000 && sink.text_bytes > 0, "summaries read in place");
    });

    const std::string upsert =
        "INSERT INTO settings (key, value, updated_at) VALUES ($1, $2, CURRENT_TIMESTAMP) "
        "ON CONFLICT(key) DO UPDATE SET value = $2, updated_at = CURRENT_TIMESTAMP";
    // The single writer shows what one commit costs on this disk; the eight show what waiting adds.
    bool all_landed = true;
    for (int threads_count : {1, 8}) {
        all_landed = RunUpserts(db, upsert, threads_count, 500) && all_landed;
    }

    (void)(*opened)->Close();
    std::filesystem::remove_all(dir);
    return all_landed ? 0 : 1;
}
