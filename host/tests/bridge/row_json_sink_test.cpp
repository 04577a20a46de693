/*
 * Streams query results through RowJsonSink and checks the JSON rows it writes. Each case seeds
 * one table and runs a possibly multi-statement query through DBSelectEach into a string that
 * already holds text, so the sink is shown to append. Finish must be called to close the output.
 * Failure cases go through bridge::Dispatch instead and expect an answer made only of the call id
 * and the same error message DBSelect reports.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/test_app.h"
#include "bridge/dispatch.h"
#include "bridge/row_json_sink.h"

namespace lumotern::testing {
namespace {

using ::testing::HasSubstr;

// Rows whose columns meet every kind of value: NULLs, a blob that is not UTF-8, the stored forms
// of a date-time and a text in a date-time column that is no time.
constexpr const char* kSeed =
    "CREATE TABLE t (id INTEGER, name TEXT, at DATETIME, data BLOB, score REAL);"
    "INSERT INTO t VALUES (1, 'one', '2026-03-01 09:30:05', x'61ff62e282', 0.5);"
    "INSERT INTO t VALUES (2, 'quote \" and \\', '2026-03-01T09:30:05.25Z', NULL, -2);"
    "INSERT INTO t VALUES (3, NULL, '2026-03-01 11:30:05+02:00', x'', NULL);"
    "INSERT INTO t VALUES (4, 'four', 'not a time', NULL, 1e300);"
    "INSERT INTO t VALUES (5, 'five', NULL, NULL, NULL);";

struct SelectCase {
    const char* name;
    std::string query;
    // Rows are objects whose keys are sorted in byte order. A column name that appears twice keeps
    // the later value.
    std::string rows;  // the JSON the answer must hold
    friend void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.name; }
};

class StreamedRows : public ::testing::TestWithParam<SelectCase> {};

TEST_P(StreamedRows, WriteTheExpectedJson) {
    AppWithStore fixture;
    // Every case reads the same seeded rows, so ids 1 to 5 and their mixed values are always
    // present.
    ASSERT_TRUE(fixture.app.DBExecute(kSeed, {}));
    const SelectCase& c = GetParam();

    // Written after other text, as in an answer: a later statement's rows replace only the rows.
    std::string streamed = "{\"result\":";
    // The sink appends to streamed after the prefix, and only the rows of the last statement that
    // has columns survive there.
    bridge::RowJsonSink sink(streamed);
    ASSERT_TRUE(fixture.app.DBSelectEach(c.query, {}, sink));
    // Finish must run after the select to close the array. An empty result still ends as "[]".
    sink.Finish();
    EXPECT_EQ(streamed, "{\"result\":" + c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, StreamedRows,
    ::testing::Values(
        SelectCase{"DuplicateNamesKeepTheLaterColumn", "SELECT 1 AS a, 'x' AS b, 2 AS a, 3 AS b",
                   R"([{"a":2,"b":3}])"},
        SelectCase{"NamesInByteOrderAndEscaped", "SELECT 1 AS \"z\", 2 AS \"\xC3\xA9\", 3 AS \"Q\"\"x\", 4 AS \"_\"",
                   "[{\"Q\\\"x\":3,\"_\":4,\"z\":1,\"\xC3\xA9\":2}]"},
        SelectCase{"EveryKindOfValue", "SELECT * FROM t ORDER BY id",
                   R"([{"at":"2026-03-01T09:30:05Z","data":"a)" "\xEF\xBF\xBD" "b" "\xEF\xBF\xBD\xEF\xBF\xBD"
                   R"(","id":1,"name":"one","score":0.5},)"
                   R"({"at":"2026-03-01T09:30:05.25Z","data":null,"id":2,"name":"quote \" and \\","score":-2},)"
                   R"({"at":"2026-03-01T11:30:05+02:00","data":"","id":3,"name":null,"score":null},)"
                   R"({"at":"not a time","data":null,"id":4,"name":"four","score":1e+300},)"
                   R"({"at":null,"data":null,"id":5,"name":"five","score":null}])"},
        SelectCase{"DateTimeByDeclaredTypeOnly", "SELECT at AS kept, at || '' AS plain FROM t WHERE id = 1",
                   R"([{"kept":"2026-03-01T09:30:05Z","plain":"2026-03-01 09:30:05"}])"},
        SelectCase{"EmptyResult", "SELECT * FROM t WHERE id > 99", "[]"},
        SelectCase{"NoStatementWithColumns", "UPDATE t SET score = score WHERE id = 99", "[]"},
        SelectCase{"LastStatementWithColumnsIsNotTheLastStatement",
                   "SELECT id FROM t; SELECT name, id FROM t WHERE id <= 2 ORDER BY id; UPDATE t SET score = score",
                   R"([{"id":1,"name":"one"},{"id":2,"name":"quote \" and \\"}])"},
        SelectCase{"LaterStatementWithNoRowsLeavesNone", "SELECT id FROM t; SELECT id FROM t WHERE id > 99", "[]"},
        SelectCase{"RowsOfAStatementWrittenByTheSelect",
                   "UPDATE t SET score = 7 WHERE id = 5 RETURNING id, score; SELECT 1 AS n WHERE 0", "[]"}));

struct FailureCase {
    const char* name;
    std::string query;
    // Compared as a substring, so only the distinctive part of the message must match.
    std::string error;  // part of the message
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class StreamedFailure : public ::testing::TestWithParam<FailureCase> {};

// Rows already written must not leak into the answer: it is the error alone.
TEST_P(StreamedFailure, AnswersWithTheErrorAlone) {
    AppWithStore fixture;
    ASSERT_TRUE(fixture.app.DBExecute(kSeed, {}));
    const FailureCase& c = GetParam();
    const std::string call =
        nlohmann::json{{"id", 4}, {"op", "DBSelect"}, {"args", {c.query, nlohmann::json::array()}}}.dump();
    const nlohmann::json answer = nlohmann::json::parse(bridge::Dispatch(fixture.app, call));
    // Exactly two members, id and error, prove that no partial result member was written.
    ASSERT_EQ(answer.size(), 2u) << answer.dump();
    EXPECT_EQ(answer["id"], 4);
    EXPECT_THAT(answer["error"].get<std::string>(), HasSubstr(c.error));
    // The streamed answer's error must equal the non-streaming DBSelect error, so both paths
    // report failures alike.
    EXPECT_EQ(fixture.app.DBSelect(c.query, {}).error().message, answer["error"]);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, StreamedFailure,
    ::testing::Values(
        FailureCase{"SecondStatementFailsToPrepare", "SELECT id FROM t; SELECT * FROM nowhere",
                    "no such table: nowhere"},
        FailureCase{"SecondStatementFailsWhileStepping", "SELECT id FROM t; SELECT abs(-9223372036854775807 - 1) AS n",
                    "integer overflow"},
        FailureCase{"FailsAfterSomeRowsOfTheSameStatement",
                    "SELECT CASE WHEN id = 3 THEN abs(-9223372036854775807 - 1) ELSE id END AS n FROM t ORDER BY id",
                    "integer overflow"},
        FailureCase{"TransactionLeftOpenAfterRows", "BEGIN; SELECT id FROM t", "transaction left open: rolled back"}));

}  // namespace
}  // namespace lumotern::testing
