/*
 * Checks how DB::Select and DB::Execute behave on a fresh store from StoreTest. It covers row
 * order and column aliases, how stored values are converted by storage class and declared column
 * type, and the exact engine messages on failure. It also covers text holding several statements,
 * explicit transactions and calls after Close. Each test opens its own store file, so rows
 * inserted in one test never reach another. SingleValue and Describe reduce a single cell to
 * tagged text such as "int:1", so each expectation is one string comparison.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "database/settings.h"
#include "store_fixture.h"

namespace lumotern::database {
namespace {

using ::testing::MatchesRegex;
using testing::SingleValue;
using testing::StoreTest;

class QueryTest : public StoreTest {};

TEST_F(QueryTest, NoMatchingRowsYieldAnEmptyList) {
    // A fresh store has no project with uid "none". The expected outcome is success with zero
    // rows, not an error.
    auto rows = db_->Select("SELECT * FROM projects WHERE uid = $1", {"none"});
    ASSERT_TRUE(rows) << rows.error().message;
    EXPECT_TRUE(rows->empty());
}

TEST_F(QueryTest, RowsComeInQueryOrderUnderTheirAliases) {
    ASSERT_TRUE(db_->Execute("INSERT INTO projects (uid, name) VALUES ('p1', 'One'), ('p2', 'Two')", {}));
    // ORDER BY name DESC puts "Two" before "One", so row 0 is p2. The alias id, not uid, is the
    // key under which the row map holds that column.
    auto rows = db_->Select("SELECT uid AS id, name FROM projects ORDER BY name DESC", {});
    ASSERT_TRUE(rows) << rows.error().message;
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(std::get<std::string>((*rows)[0].at("id")), "p2");
    EXPECT_EQ(std::get<std::string>((*rows)[1].at("name")), "One");
}

TEST_F(QueryTest, OfTwoColumnsWithOneNameTheLaterWins) {
    // One Execute call runs both statements, which are separated by a semicolon. Request r1 points
    // at collection c1 through collection_id, so the join below yields exactly one row.
    ASSERT_TRUE(db_->Execute("INSERT INTO collections (id, project_id, name) VALUES ('c1', 'p1', 'Folder');"
                             "INSERT INTO requests (id, collection_id, project_id, name, method, url) "
                             "VALUES ('r1', 'c1', 'p1', 'Get', 'GET', 'http://x')",
                             {}));
    // Both selected columns are named id, and a row keeps one entry per name. The expected
    // "text:c1" shows that c.id, the later column, overwrote r.id.
    EXPECT_EQ(SingleValue(*db_, "SELECT r.id, c.id FROM requests r JOIN collections c ON c.id = r.collection_id", "id"),
              "text:c1");
}

// One SQL expression together with the Describe text expected from the three date-like columns and
// from the two text-like columns.
struct ConversionCase {
    std::string name;
    std::string expression;  // inserted into every column of the table below
    std::string datetime_column;
    std::string text_column;
    friend void PrintTo(const ConversionCase& c, std::ostream* out) { *out << c.name; }
};

class ConversionTest : public StoreTest, public ::testing::WithParamInterface<ConversionCase> {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // The declared types vary in spelling and case. DATE, DateTime and TIMESTAMP are expected
        // to convert. TEXT and the two-word "DATETIME TEXT" are expected to read back as plain
        // text.
        ASSERT_TRUE(db_->Execute("CREATE TABLE kinds (d DATE, dt DateTime, ts TIMESTAMP, tx TEXT, near DATETIME TEXT)", {}));
    }
};

TEST_P(ConversionTest, ConvertsByStorageClassAndDeclaredType) {
    const auto& c = GetParam();
    // The same expression fills all five columns, so any difference in what is read back comes
    // only from the declared type.
    ASSERT_TRUE(db_->Execute("INSERT INTO kinds VALUES (" + c.expression + ", " + c.expression + ", " + c.expression +
                                 ", " + c.expression + ", " + c.expression + ")",
                             {}));
    for (const char* column : {"d", "dt", "ts"}) {
        EXPECT_EQ(SingleValue(*db_, std::string("SELECT ") + column + " FROM kinds", column), c.datetime_column)
            << column;
    }
    EXPECT_EQ(SingleValue(*db_, "SELECT tx FROM kinds", "tx"), c.text_column);
    EXPECT_EQ(SingleValue(*db_, "SELECT near FROM kinds", "near"), c.text_column);
    // An expression has no declared type and is never converted.
    EXPECT_EQ(SingleValue(*db_, "SELECT dt || '' AS e FROM kinds", "e"), c.text_column);
}

// Timestamp text without a zone reads as a UTC time in the date-like columns and as unchanged text
// elsewhere. The ISO value written with ".120" comes back as ".12", so trailing zeros of the
// fraction are dropped. Text that does not parse stays text. 42 and 0.5 keep their class in the
// date-like columns but become text under TEXT affinity. NULL stays null, and the blob reads back
// as text in every column.
INSTANTIATE_TEST_SUITE_P(
    StorageClasses, ConversionTest,
    ::testing::Values(
        ConversionCase{"StoredTimestamp", "'2026-03-01 09:30:05'", "time:2026-03-01T09:30:05Z",
                       "text:2026-03-01 09:30:05"},
        ConversionCase{"IsoWithMillis", "'2026-03-01T09:30:05.120Z'", "time:2026-03-01T09:30:05.12Z",
                       "text:2026-03-01T09:30:05.120Z"},
        ConversionCase{"UnknownText", "'next tuesday'", "text:next tuesday", "text:next tuesday"},
        ConversionCase{"Integer", "42", "int:42", "text:42"}, ConversionCase{"Real", "0.5", "real:0.5", "text:0.5"},
        ConversionCase{"Null", "NULL", "null", "null"},
        ConversionCase{"Blob", "x'6869'", "text:hi", "text:hi"}),
    [](const auto& info) { return info.param.name; });

TEST_F(QueryTest, ADatabaseTimestampReadsBackAsUtc) {
    // The insert gives no created_at, so the column default fills it. The pattern asks only for a
    // UTC time with whole seconds, because the exact clock value cannot be known in advance.
    ASSERT_TRUE(db_->Execute("INSERT INTO projects (uid, name) VALUES ('p1', 'One')", {}));
    EXPECT_THAT(SingleValue(*db_, "SELECT created_at FROM projects", "created_at"),
                MatchesRegex("time:[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z"));
}

TEST_F(QueryTest, TextThatIsNotUtf8ComesBackAsTheSameBytes) {
    // 0xff never occurs in UTF-8, and 0xc3 starts a two-byte sequence that is cut short here, so
    // these four bytes are not valid UTF-8 text.
    std::string bytes("ok\xff\xc3", 4);
    // The bytes are bound as a JSON binary value and cast to TEXT inside SQL. The read must return
    // exactly the same four bytes behind the "text:" tag.
    ASSERT_TRUE(db_->Execute("INSERT INTO projects (uid, name) VALUES ('p1', CAST($1 AS TEXT))",
                             {nlohmann::json::binary({'o', 'k', 0xff, 0xc3})}));
    EXPECT_EQ(SingleValue(*db_, "SELECT name FROM projects", "name"), "text:" + bytes);
}

struct FailureCase {
    std::string name;
    std::string statement;
    std::string message;
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class EngineFailureTest : public StoreTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(EngineFailureTest, ReportsTheEngineMessageAndChangesNothing) {
    const auto& c = GetParam();
    // Snapshot of every settings row, taken so the test can show afterwards that the failing
    // statement left nothing changed.
    auto before = db_->Select("SELECT key, value FROM settings ORDER BY key", {});
    ASSERT_TRUE(before);
    auto result = db_->Execute(c.statement, {});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, c.message);
    auto after = db_->Select("SELECT key, value FROM settings ORDER BY key", {});
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, *before);
    // A fresh store holds exactly one row in active_global_environment. The "Check" case tries to
    // add a second row, and its failure must leave the count at 1.
    EXPECT_EQ(SingleValue(*db_, "SELECT count(*) AS n FROM active_global_environment", "n"), "int:1");
}

// Each message is the engine text followed by the result code in parentheses. Inserting 'one' as
// id fails with a datatype mismatch, not a CHECK failure. In "HalfAStatement" the theme row alone
// would succeed, but the NULL set on every other row fails, so the settings snapshot must still
// match.
INSTANTIATE_TEST_SUITE_P(
    Statements, EngineFailureTest,
    ::testing::Values(
        FailureCase{"Syntax", "UPDTE settings SET value = 'x'", R"(SQL logic error: near "UPDTE": syntax error (1))"},
        FailureCase{"Check", "INSERT INTO active_global_environment (id, environment_id) VALUES (2, NULL)",
                    "constraint failed: CHECK constraint failed: id = 1 (275)"},
        FailureCase{"TextIntoCheckedKey", "INSERT INTO active_global_environment (id) VALUES ('one')",
                    "datatype mismatch (20)"},
        FailureCase{"NotNull", "INSERT INTO settings (key, value) VALUES ('a', NULL)",
                    "constraint failed: NOT NULL constraint failed: settings.value (1299)"},
        FailureCase{"NoSuchTable", "DELETE FROM nowhere", "SQL logic error: no such table: nowhere (1)"},
        // The failing row undoes the rows of its own statement.
        FailureCase{"HalfAStatement", "UPDATE settings SET value = CASE key WHEN 'theme' THEN 'dark' ELSE NULL END",
                    "constraint failed: NOT NULL constraint failed: settings.value (1299)"}),
    [](const auto& info) { return info.param.name; });

TEST_F(QueryTest, ExecuteRunsEveryStatementInTurnAndStopsAtTheFirstFailure) {
    // The statements run in order, and $1 and $2 refer to the same two arguments in every
    // statement. The comment line between statements is skipped. The third statement repeats uid
    // p1 and fails, so the fourth never runs. The first two inserts stay, which leaves rows p1 and
    // p2 and no "never".
    auto result = db_->Execute("INSERT INTO projects (uid, name) VALUES ($1, 'A');\n"
                               "-- a comment between statements\n"
                               "INSERT INTO projects (uid, name) VALUES ($2, 'B');\n"
                               "INSERT INTO projects (uid, name) VALUES ($1, 'again');\n"
                               "INSERT INTO projects (uid, name) VALUES ('never', 'C');",
                               {"p1", "p2"});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "constraint failed: UNIQUE constraint failed: projects.uid (1555)");
    auto rows = db_->Select("SELECT uid FROM projects ORDER BY uid", {});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ(std::get<std::string>((*rows)[1].at("uid")), "p2");
}

TEST_F(QueryTest, ASelectMayWriteAndReturnWhatItWrote) {
    // Select also accepts a writing statement. RETURNING yields the inserted row, and the later
    // read shows that the insert was kept.
    auto rows = db_->Select("INSERT INTO projects (uid, name) VALUES ($1, $2) RETURNING uid, name", {"p1", "One"});
    ASSERT_TRUE(rows) << rows.error().message;
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ(std::get<std::string>(rows->front().at("name")), "One");
    EXPECT_EQ(SingleValue(*db_, "SELECT name FROM projects WHERE uid = 'p1'", "name"), "text:One");
}

TEST_F(QueryTest, AnExplicitTransactionWithinOneCallCommits) {
    // BEGIN and COMMIT sit in the same call, so the transaction closes before Execute returns and
    // the row stays.
    ASSERT_TRUE(db_->Execute("BEGIN; INSERT INTO projects (uid, name) VALUES ('p1', 'A'); COMMIT;", {}));
    EXPECT_EQ(SingleValue(*db_, "SELECT count(*) AS n FROM projects", "n"), "int:1");
}

TEST_F(QueryTest, ATransactionLeftOpenIsRolledBackAndReported) {
    // There is no COMMIT, so Execute rolls back the open transaction and reports it as a failure.
    // The insert of p2 afterwards succeeding shows that no transaction is left hanging on the
    // connection.
    auto result = db_->Execute("BEGIN; INSERT INTO projects (uid, name) VALUES ('p1', 'A')", {});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "transaction left open: rolled back");
    EXPECT_EQ(SingleValue(*db_, "SELECT count(*) AS n FROM projects", "n"), "int:0");
    EXPECT_TRUE(db_->Execute("INSERT INTO projects (uid, name) VALUES ('p2', 'B')", {}));
}

TEST_F(QueryTest, AFailureInsideAnExplicitTransactionUndoesAllOfIt) {
    // The duplicate p1 fails before COMMIT is reached. Unlike separate statements outside a
    // transaction, the first insert is undone as well, so the count is 0.
    auto result = db_->Execute("BEGIN; INSERT INTO projects (uid, name) VALUES ('p1', 'A');"
                               "INSERT INTO projects (uid, name) VALUES ('p1', 'B'); COMMIT;",
                               {});
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message, "constraint failed: UNIQUE constraint failed: projects.uid (1555)");
    EXPECT_EQ(SingleValue(*db_, "SELECT count(*) AS n FROM projects", "n"), "int:0");
}

TEST_F(QueryTest, AfterCloseCallsFailAndCloseMayRepeat) {
    // After Close, DB's own calls answer "database is closed". GetSetting instead answers with the
    // same message it gives for a null pointer. Calling Close a second time still succeeds.
    ASSERT_TRUE(db_->Close());
    EXPECT_FALSE(db_->IsOpen());
    auto rows = db_->Select("SELECT 1", {});
    ASSERT_FALSE(rows);
    EXPECT_EQ(rows.error().message, "database is closed");
    EXPECT_EQ(db_->Execute("DELETE FROM settings", {}).error().message, "database is closed");
    auto setting = GetSetting(db_.get(), "theme");
    ASSERT_FALSE(setting);
    EXPECT_EQ(setting.error().message, "database connection not initialized");
    EXPECT_TRUE(db_->Close());
}

}  // namespace
}  // namespace lumotern::database
