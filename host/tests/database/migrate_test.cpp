/*
 * Checks the migration runner. A fresh store applies the embedded migrations in numeric order and
 * records them in _migrations. A store holding the legacy _sqlx_migrations ledger is continued in
 * that ledger, and a failing migration or ledger write rolls back that one migration. Helpers
 * arrange fixture files through raw SQLite connections, and printed progress is compared with
 * AppliedLines.
 */
#include <algorithm>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "database/db.h"
#include "database/migrate.h"
#include "database/sqlite_handle.h"
#include "store_fixture.h"

namespace lumotern::database {
namespace {

using testing::OpenQuietly;
using testing::TempDir;

// The line that each applied migration prints to stdout, or to the stream given to Migrate.
std::string AppliedLine(const std::string& name, int version) {
    return "Migration applied successfully: " + name + " (version " + std::to_string(version) + ")\n";
}

const std::vector<std::string> kMigrationNames = {
    "1_init.sql",
    "2_core_tables.sql",
    "3_settings_table.sql",
    "4_add_description_to_params.sql",
    "5_add_response_to_requests.sql",
    "6_global_environments_and_active_selection.sql",
    "7_saved_responses.sql",
    "8_multimedia_responses.sql",
    "9_saved_response_url.sql",
    "10_request_loading_indexes.sql",
};

// Versions are 1-based and inclusive, so AppliedLines(8, 10) uses entries 7 to 9 of
// kMigrationNames.
std::string AppliedLines(int from, int to) {
    std::string lines;
    for (int version = from; version <= to; ++version) {
        lines += AppliedLine(kMigrationNames[version - 1], version);
    }
    return lines;
}

// A raw engine connection for arranging fixture files as earlier builds left them.
SqliteHandle OpenRaw(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    sqlite3_open(file.c_str(), &raw);
    return SqliteHandle(raw);
}

void Exec(sqlite3* handle, const std::string& sql) {
    char* message = nullptr;
    int result = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &message);
    // The message is copied before sqlite3_free releases it; freeing a null pointer does nothing.
    std::string text = message != nullptr ? message : "";
    sqlite3_free(message);
    // A failed ASSERT here only returns from Exec; the calling test keeps running.
    ASSERT_EQ(result, SQLITE_OK) << text;
}

// The integer in the first column of the first row, or -1 when the query fails.
int Count(sqlite3* handle, const char* query) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(handle, query, -1, &raw, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(handle);
        return -1;
    }
    StatementHandle statement(raw);
    if (sqlite3_step(statement.get()) != SQLITE_ROW) {
        return -1;
    }
    // A NULL result, such as max() over an empty table, reads as 0.
    return sqlite3_column_int(statement.get(), 0);
}

std::string EmbeddedSql(std::string_view name) {
    for (const auto& file : embedded::MigrationFiles()) {
        // Matches the embedded path exactly. A miss marks the test failed and yields empty text.
        if (file.path == name) {
            return std::string(file.data);
        }
    }
    ADD_FAILURE() << "no embedded migration " << name;
    return {};
}

// Writes a database as an earlier build did: schema up to `through` and the legacy ledger.
void WriteLegacyStore(const std::filesystem::path& file, int through, int failed_version = 0) {
    auto handle = OpenRaw(file);
    // Each migration's SQL is run directly, then recorded with marker values: description old,
    // checksum x'00' and time 5. The default failed_version of 0 never matches, since versions
    // start at 1.
    Exec(handle.get(),
         "CREATE TABLE _sqlx_migrations (version BIGINT PRIMARY KEY, description TEXT NOT NULL, "
         "installed_on TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP, success BOOLEAN NOT NULL, "
         "checksum BLOB NOT NULL, execution_time BIGINT NOT NULL)");
    for (int version = 1; version <= through; ++version) {
        Exec(handle.get(), EmbeddedSql(kMigrationNames[version - 1]));
        Exec(handle.get(), "INSERT INTO _sqlx_migrations (version, description, success, checksum, execution_time) "
                           "VALUES (" + std::to_string(version) + ", 'old', " +
                               (version == failed_version ? "0" : "1") + ", x'00', 5)");
    }
}

std::vector<std::int64_t> LedgerVersions(const DB& db, const std::string& query) {
    std::vector<std::int64_t> versions;
    auto rows = db.Select(query, {});
    EXPECT_TRUE(rows) << rows.error().message;
    // On error no rows are read, so the list comes back empty next to the failed expectation.
    for (const auto& row : rows.value_or(std::vector<Row>{})) {
        versions.push_back(std::get<std::int64_t>(row.at("version")));
    }
    return versions;
}

std::vector<std::int64_t> Range(std::int64_t from, std::int64_t to) {
    std::vector<std::int64_t> values;
    for (auto v = from; v <= to; ++v) {
        values.push_back(v);
    }
    return values;
}

TEST(Migrate, FreshStoreAppliesAllTenInNumericOrderAndRecordsThem) {
    TempDir dir;
    ::testing::internal::CaptureStdout();
    auto db = DB::Initialize((dir.path() / "fresh.db").string());
    std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(db) << db.error().message;
    // Each migration prints one line, and the ledger must hold versions 1 through 10.
    EXPECT_EQ(printed, AppliedLines(1, 10));
    EXPECT_EQ(LedgerVersions(**db, "SELECT version FROM _migrations ORDER BY version"), Range(1, 10));
}

TEST(Migrate, LegacyLedgerIsContinuedAndNoNewLedgerIsMade) {
    TempDir dir;
    auto file = dir.path() / "legacy.db";
    WriteLegacyStore(file, 7);
    ::testing::internal::CaptureStdout();
    auto db = DB::Initialize(file.string());
    std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(db) << db.error().message;
    // Only 8 to 10 run, because versions 1 to 7 are already recorded as successful.
    EXPECT_EQ(printed, AppliedLines(8, 10));

    // New legacy rows carry the file name as description, success 1, an empty blob checksum and
    // execution_time 0.
    auto rows = (*db)->Select(
        "SELECT version, description, success, length(checksum) AS checksum_length, typeof(checksum) AS "
        "checksum_type, execution_time FROM _sqlx_migrations WHERE version > 7 ORDER BY version",
        {});
    ASSERT_TRUE(rows) << rows.error().message;
    ASSERT_EQ(rows->size(), 3u);
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const Row& row = (*rows)[i];
        EXPECT_EQ(std::get<std::int64_t>(row.at("version")), static_cast<std::int64_t>(8 + i));
        EXPECT_EQ(std::get<std::string>(row.at("description")), kMigrationNames[7 + i]);
        EXPECT_EQ(std::get<std::int64_t>(row.at("success")), 1);
        EXPECT_EQ(std::get<std::int64_t>(row.at("checksum_length")), 0);
        EXPECT_EQ(std::get<std::string>(row.at("checksum_type")), "blob");
        EXPECT_EQ(std::get<std::int64_t>(row.at("execution_time")), 0);
    }
    // No _migrations table is made beside the legacy ledger. The column checked next shows that
    // the later migrations did change the schema.
    EXPECT_EQ(testing::SingleValue(**db, "SELECT count(*) AS n FROM sqlite_master WHERE name = '_migrations'", "n"),
              "int:0");
    EXPECT_EQ(testing::SingleValue(**db, "SELECT count(*) AS n FROM pragma_table_info('saved_responses') "
                                         "WHERE name = 'response_url'", "n"),
              "int:1");
}

TEST(Migrate, LegacyRowWithoutSuccessRunsAgainAndFailsOnTheExistingColumn) {
    TempDir dir;
    auto file = dir.path() / "legacy.db";
    // Version 5 is recorded with success 0, so the runner runs it again. Its schema change meets a
    // column that already exists, and the whole start fails with that statement's error.
    WriteLegacyStore(file, 10, 5);
    auto db = OpenQuietly(file);
    ASSERT_FALSE(db);
    EXPECT_EQ(db.error().message,
              "migration failed: failed to execute migration 5_add_response_to_requests.sql: "
              "SQL logic error: duplicate column name: response (1)");
}

TEST(Migrate, AFailingMigrationLeavesNoneOfItsStatementsBehindAndIsRetriedNextStart) {
    TempDir dir;
    auto file = dir.path() / "store.db";
    // A copy of the embedded list lets migration 8 be replaced by its real SQL plus one statement
    // that must fail.
    std::vector<embedded::File> files(embedded::MigrationFiles().begin(), embedded::MigrationFiles().end());
    std::string broken = EmbeddedSql("8_multimedia_responses.sql") + "\nINSERT INTO no_such_table VALUES (1);\n";
    for (auto& entry : files) {
        if (entry.path == "8_multimedia_responses.sql") {
            entry.data = broken;
        }
    }
    {
        auto handle = OpenRaw(file);
        std::ostringstream log;
        // Migrate runs on a raw handle and logs to a stream instead of stdout.
        auto migrated = Migrate(handle.get(), files, log);
        ASSERT_FALSE(migrated);
        EXPECT_EQ(migrated.error().message,
                  "failed to execute migration 8_multimedia_responses.sql: SQL logic error: no such table: "
                  "no_such_table (1)");
        EXPECT_EQ(log.str(), AppliedLines(1, 7));
        // None of migration 8's columns exist, so its earlier statements were undone along with
        // the failing one, and the ledger stops at 7.
        EXPECT_EQ(Count(handle.get(), "SELECT count(*) FROM pragma_table_info('saved_responses') WHERE name IN "
                                      "('body_encoding', 'content_type', 'size_bytes')"),
                  0);
        EXPECT_EQ(Count(handle.get(), "SELECT max(version) FROM _migrations"), 7);
    }
    ::testing::internal::CaptureStdout();
    // The next start uses the real files and resumes at version 8.
    auto db = DB::Initialize(file.string());
    std::string printed = ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(db) << db.error().message;
    EXPECT_EQ(printed, AppliedLines(8, 10));
}

TEST(Migrate, ALedgerRowThatCannotBeWrittenUndoesItsMigration) {
    TempDir dir;
    auto file = dir.path() / "store.db";
    {
        auto handle = OpenRaw(file);
        // The CHECK admits versions 1 and 2 and rejects 3, so migration 3 runs but its ledger row
        // cannot be written.
        Exec(handle.get(), "CREATE TABLE _migrations (version INTEGER PRIMARY KEY CHECK (version < 3), "
                           "applied_at DATETIME DEFAULT CURRENT_TIMESTAMP)");
    }
    auto db = OpenQuietly(file);
    ASSERT_FALSE(db);
    EXPECT_EQ(db.error().message,
              "migration failed: failed to record migration 3: constraint failed: CHECK constraint failed: "
              "version < 3 (275)");
    auto handle = OpenRaw(file);
    // The settings table is absent after the failed record, and the ledger still ends at 2.
    EXPECT_EQ(Count(handle.get(), "SELECT count(*) FROM sqlite_master WHERE name = 'settings'"), 0);
    EXPECT_EQ(Count(handle.get(), "SELECT max(version) FROM _migrations"), 2);
}

TEST(ListMigrations, KeepsNumberedSqlFilesInNumericOrder) {
    // Kept names start with a number, optionally signed, then an underscore, and end in lowercase
    // .sql at the top level. Dropped here: no number, a letter or space before the underscore, an
    // upper-case extension, a subfolder, a trailing .bak and a leading underscore.
    const embedded::File files[] = {
        {"10_last.sql", "a"},    {"2_second.sql", "b"},   {"notes.sql", "c"},      {"x_init.sql", "d"},
        {"7_saved.SQL", "e"},    {"sub/4_nested.sql", "f"}, {"+5_plus.sql", "g"}, {"-1_negative.sql", "h"},
        {"3_three.sql.bak", "i"}, {"1 _blank.sql", "j"},   {"_leading.sql", "k"},
    };
    std::vector<std::string> kept;
    for (const auto& migration : ListMigrations(files)) {
        kept.push_back(std::to_string(migration.version) + " " + std::string(migration.name));
    }
    // Sorted by number, not by text, so -1 comes first and 10 comes after 5.
    EXPECT_EQ(kept, (std::vector<std::string>{"-1 -1_negative.sql", "2 2_second.sql", "5 +5_plus.sql",
                                              "10 10_last.sql"}));
}

}  // namespace
}  // namespace lumotern::database
