/*
 * Tests bridge::Dispatch end to end against a real store and a local HTTP target. Malformed or
 * ill-typed calls are rejected with exact messages and no effect, and deep nesting is refused
 * before parsing. Batches are all or nothing, and rows come back as JSON with repaired text and
 * RFC 3339 dates. HTTP sends run concurrently, can be cancelled by exchange id, and keep their
 * responses for a later batch to store once. Every answer is a JSON object that echoes the call's
 * id with either a result or an error member.
 */
#include <chrono>
#include <future>
#include <thread>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/test_app.h"
#include "bridge/dispatch.h"
#include "bridge/worker_pool.h"

namespace lumotern::testing {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// One malformed call and the exact answer text expected. PrintTo names the case in failure output.
struct RejectionCase {
    const char* name;
    std::string message;
    std::string answer;
    friend void PrintTo(const RejectionCase& c, std::ostream* os) { *os << c.name; }
};

class BridgeRejects : public ::testing::TestWithParam<RejectionCase> {};

// Whole answer strings are compared, so both member order and error wording are checked.
TEST_P(BridgeRejects, BeforeTheOperationRuns) {
    AppWithStore fixture;
    EXPECT_EQ(bridge::Dispatch(fixture.app, GetParam().message), GetParam().answer);
}

// The caller's id comes back whatever its type, a string id included. Only when the message cannot
// be parsed as JSON is the id null.
INSTANTIATE_TEST_SUITE_P(
    Cases, BridgeRejects,
    ::testing::Values(
        RejectionCase{"TooFewArguments", R"({"id":1,"op":"DBSelect","args":["SELECT 1"]})",
                      R"({"id":1,"error":"DBSelect expects 2 arguments, got 1"})"},
        RejectionCase{"QueryNotText", R"({"id":2,"op":"DBSelect","args":[5,[]]})",
                      R"({"id":2,"error":"DBSelect: argument 1 (query) must be a string, got number"})"},
        RejectionCase{"ArgumentListNotArray", R"({"id":3,"op":"DBExecute","args":["SELECT 1",{"a":1}]})",
                      R"({"id":3,"error":"DBExecute: argument 2 (args) must be an array, got object"})"},
        RejectionCase{"HeaderValueNotText",
                      R"({"id":4,"op":"MakeHttpRequest","args":["GET","http://127.0.0.1:1/",{"X-A":1},"","none"]})",
                      R"({"id":4,"error":"MakeHttpRequest: argument 3 (headers) member \"X-A\" must be a string, got number"})"},
        RejectionCase{"BodyTypeMissing",
                      R"({"id":5,"op":"MakeHttpRequest","args":["GET","http://127.0.0.1:1/",null,""]})",
                      R"({"id":5,"error":"MakeHttpRequest expects 5 to 6 arguments, got 4"})"},
        RejectionCase{"OptionsNotAnObject",
                      R"({"id":14,"op":"MakeHttpRequest","args":["GET","http://127.0.0.1:1/",null,"","none",true]})",
                      R"({"id":14,"error":"MakeHttpRequest: argument 6 (options) must be an object, got boolean"})"},
        RejectionCase{"TimeLimitNotPositive",
                      R"({"id":15,"op":"MakeHttpRequest","args":["GET","http://127.0.0.1:1/",null,"","none",{"timeoutMs":0}]})",
                      R"({"id":15,"error":"MakeHttpRequest: argument 6 (options) member \"timeoutMs\" must be a whole number of milliseconds from 1 to 2147483647, got number"})"},
        RejectionCase{"TimeLimitFractional",
                      R"({"id":16,"op":"MakeHttpRequest","args":["GET","http://127.0.0.1:1/",null,"","none",{"timeoutMs":1.5}]})",
                      R"({"id":16,"error":"MakeHttpRequest: argument 6 (options) member \"timeoutMs\" must be a whole number of milliseconds from 1 to 2147483647, got number"})"},
        RejectionCase{"VerifyFlagAsText",
                      R"({"id":17,"op":"MakeHttpRequest","args":["GET","http://127.0.0.1:1/",null,"","none",{"verifyTls":"no"}]})",
                      R"({"id":17,"error":"MakeHttpRequest: argument 6 (options) member \"verifyTls\" must be a boolean, got string"})"},
        RejectionCase{"ExchangeIdNotText", R"({"id":18,"op":"CancelHttpRequest","args":[7]})",
                      R"({"id":18,"error":"CancelHttpRequest: argument 1 (exchangeId) must be a string, got number"})"},
        RejectionCase{"DialogTakesNothing", R"({"id":6,"op":"OpenFileDialog","args":["/tmp"]})",
                      R"({"id":6,"error":"OpenFileDialog expects 0 arguments, got 1"})"},
        RejectionCase{"UnknownOperation", R"({"id":7,"op":"DropEverything","args":[]})",
                      R"({"id":7,"error":"unknown operation \"DropEverything\""})"},
        RejectionCase{"WindowOperationIsNotOurs", R"({"id":"w1","op":"WindowMinimise","args":[]})",
                      R"({"id":"w1","error":"unknown operation \"WindowMinimise\""})"},
        RejectionCase{"NoOperation", R"({"id":8,"args":[]})", R"({"id":8,"error":"invalid call: \"op\" must be a string"})"},
        RejectionCase{"ArgsNotArray", R"({"id":9,"op":"DBSelect","args":"SELECT 1"})",
                      R"({"id":9,"error":"invalid call: \"args\" must be an array"})"},
        RejectionCase{"BatchNotAList", R"({"id":11,"op":"DBBatch","args":[{"query":"SELECT 1"}]})",
                      R"({"id":11,"error":"DBBatch: argument 1 (statements) must be an array, got object"})"},
        RejectionCase{"BatchItemWithoutQuery", R"({"id":12,"op":"DBBatch","args":[[{"query":"SELECT 1"},{"args":[]}]]})",
                      R"({"id":12,"error":"DBBatch: argument 1 (statements) item 2 must have a string \"query\""})"},
        RejectionCase{"BatchItemArgsNotList",
                      R"({"id":13,"op":"DBBatch","args":[[{"query":"SELECT 1","args":"x"}]]})",
                      R"({"id":13,"error":"DBBatch: argument 1 (statements) item 1 \"args\" must be an array, got string"})"},
        RejectionCase{"BatchKeptResponseOutsideItsArguments",
                      R"({"id":19,"op":"DBBatch","args":[[{"query":"SELECT $1","args":[null],"exchangeResponse":{"exchangeId":"s","argument":2}}]]})",
                      R"({"id":19,"error":"DBBatch: argument 1 (statements) item 1 \"exchangeResponse\" must be an object with a string \"exchangeId\" and an \"argument\" naming one of its arguments"})"},
        RejectionCase{"NotJson", R"({"id":10,"op":)", R"({"id":null,"error":"invalid call: not a JSON object"})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The second argument, 7, is not an array, so CREATE TABLE must never run and sqlite_master lists
// no such table.
TEST(Bridge, RejectedCallHasNoEffect) {
    AppWithStore fixture;
    bridge::Dispatch(fixture.app, R"j({"id":1,"op":"DBExecute","args":["CREATE TABLE side_effect (x)", 7]})j");
    const json answer = json::parse(bridge::Dispatch(
        fixture.app,
        R"({"id":2,"op":"DBSelect","args":["SELECT name FROM sqlite_master WHERE name = 'side_effect'", []]})"));
    EXPECT_EQ(answer["result"], json::array());
}

// Wraps inner in depth pairs of brackets; for example, Nested(2, "1") is [[1]].
std::string Nested(std::size_t depth, std::string_view inner) {
    return std::string(depth, '[') + std::string(inner) + std::string(depth, ']');
}

TEST(Bridge, DeeplyNestedCallsAreRefusedBeforeParsing) {
    AppWithStore fixture;
    // One message nests 300000 levels inside args and the other inside id, so the refusal must not
    // depend on which member holds the nesting.
    const std::string refused = R"({"id":null,"error":"invalid call: nested deeper than 512 levels"})";
    // Deep enough to exhaust the stack when the value is copied or written out.
    EXPECT_EQ(bridge::Dispatch(fixture.app, R"({"id":1,"op":"DBSelect","args":["SELECT $1",)" +
                                                Nested(300000, "") + "]}"),
              refused);
    EXPECT_EQ(bridge::Dispatch(fixture.app, R"({"op":"DBSelect","args":[],"id":)" + Nested(300000, "1") + "}"), refused);
    // Brackets inside texts, escaped quotes included, are not nesting.
    const std::string text_of_brackets = R"(\")" + std::string(1000, '[');
    // The text is an escaped quote plus 1000 brackets, 1001 characters in all, so length($1) is
    // 1001 and none of the brackets counted as nesting.
    EXPECT_EQ(bridge::Dispatch(fixture.app, R"({"id":2,"op":"DBSelect","args":["SELECT length($1) AS n",[")" +
                                                text_of_brackets + R"("]]})"),
              R"({"id":2,"result":[{"n":1001}]})");
    // The message, its arguments and the argument list take three levels; 509 more still pass.
    const json answer = json::parse(bridge::Dispatch(
        fixture.app, R"({"id":3,"op":"DBSelect","args":["SELECT json_array_length($1) AS n",[)" + Nested(509, "") + "]]}"));
    // json_array_length of the outermost nested array is 1, because each level holds exactly one
    // array.
    EXPECT_EQ(answer, json::parse(R"({"id":3,"result":[{"n":1}]})"));
}

// The second batch inserts 3 and then a duplicate 1. The UNIQUE failure rolls back the 3 as well,
// so only 1 and 2 remain.
TEST(Bridge, BatchWritesAllOrNothing) {
    AppWithStore fixture;
    // Statements without args run with none, and a batch whose statements all succeed answers
    // null.
    EXPECT_EQ(bridge::Dispatch(fixture.app, R"j({"id":1,"op":"DBBatch","args":[[
        {"query":"CREATE TABLE b (x INTEGER UNIQUE)"},
        {"query":"INSERT INTO b VALUES ($1)","args":[1]},
        {"query":"INSERT INTO b VALUES ($1)","args":[2]}]]})j"),
              R"({"id":1,"result":null})");
    const json failed = json::parse(bridge::Dispatch(fixture.app, R"j({"id":2,"op":"DBBatch","args":[[
        {"query":"INSERT INTO b VALUES ($1)","args":[3]},
        {"query":"INSERT INTO b VALUES ($1)","args":[1]}]]})j"));
    // The engine's message and its result code pass through unchanged as the error text.
    EXPECT_EQ(failed["error"], "constraint failed: UNIQUE constraint failed: b.x (2067)");
    EXPECT_EQ(bridge::Dispatch(fixture.app, R"({"id":3,"op":"DBSelect","args":["SELECT x FROM b ORDER BY x",[]]})"),
              R"({"id":3,"result":[{"x":1},{"x":2}]})");
}

// The fixture skips startup, so the bridge returns the App's own "not initialized" error.
TEST(Bridge, StoreCallsBeforeStartupFail) {
    AppWithStore fixture(/*start=*/false);
    EXPECT_EQ(bridge::Dispatch(fixture.app, R"({"id":3,"op":"DBSelect","args":["SELECT 1",[]]})"),
              R"({"id":3,"error":"database not initialized"})");
}

// DBExecute answers null whatever it changed, and a null argument list counts as no arguments.
// DBSelect answers a list of row objects.
TEST(Bridge, ExecuteAnswersNullAndSelectAnswersRows) {
    AppWithStore fixture;
    EXPECT_EQ(bridge::Dispatch(fixture.app,
                               R"j({"id":1,"op":"DBExecute","args":["CREATE TABLE t (zeta TEXT, alpha INTEGER, Mid REAL)",null]})j"),
              R"({"id":1,"result":null})");
    EXPECT_EQ(bridge::Dispatch(fixture.app, R"({"id":2,"op":"DBSelect","args":["SELECT * FROM t",[]]})"),
              R"({"id":2,"result":[]})");
    bridge::Dispatch(fixture.app,
                     R"j({"id":3,"op":"DBExecute","args":["INSERT INTO t VALUES ($1, $2, $3)",["z",4,0.5]]})j");
    // Row members come out sorted by column name, upper case before lower case, rather than in
    // table order.
    EXPECT_EQ(bridge::Dispatch(fixture.app, R"({"id":4,"op":"DBSelect","args":["SELECT * FROM t",[]]})"),
              R"({"id":4,"result":[{"Mid":0.5,"alpha":4,"zeta":"z"}]})");
}

TEST(Bridge, EngineErrorsPassThrough) {
    AppWithStore fixture;
    const json answer =
        json::parse(bridge::Dispatch(fixture.app, R"({"id":5,"op":"DBSelect","args":["SELECT * FROM nowhere",[]]})"));
    EXPECT_EQ(answer["id"], 5);
    EXPECT_THAT(answer["error"].get<std::string>(), HasSubstr("no such table: nowhere"));
    // An error answer carries no result member at all.
    EXPECT_FALSE(answer.contains("result"));
}

// Numbers from the page bind as REAL even when whole. Nested arrays and objects bind as their JSON
// text, and true binds as an integer.
TEST(Bridge, InterfaceNumbersReachTheStoreAsFloats) {
    AppWithStore fixture;
    const json answer = json::parse(bridge::Dispatch(
        fixture.app,
        R"({"id":1,"op":"DBSelect","args":["SELECT typeof($1) AS kind, $2 AS list, typeof($3) AS flag",[5,[1,{"b":2}],true]]})"));
    ASSERT_TRUE(answer.contains("result")) << answer.dump();
    EXPECT_EQ(answer["result"][0]["kind"], "real");
    EXPECT_EQ(answer["result"][0]["list"], R"([1,{"b":2}])");
    EXPECT_EQ(answer["result"][0]["flag"], "integer");
}

// The answer must stay valid UTF-8, so bytes that are not well-formed come back as U+FFFD
// replacement characters and the valid bytes pass unchanged.
TEST(Bridge, InvalidUtf8InARowBecomesReplacementCharacters) {
    AppWithStore fixture;
    EXPECT_EQ(bridge::Dispatch(fixture.app,
                               R"({"id":1,"op":"DBSelect","args":["SELECT CAST(x'61ff62e282' AS TEXT) AS s",[]]})"),
              "{\"id\":1,\"result\":[{\"s\":\"a\xEF\xBF\xBD" "b\xEF\xBF\xBD\xEF\xBF\xBD\"}]}");
}

// A DATETIME column's stored text is returned in RFC 3339 form, with a T separator and a Z suffix.
TEST(Bridge, DateColumnsArriveAsRfc3339) {
    AppWithStore fixture;
    bridge::Dispatch(fixture.app, R"j({"id":1,"op":"DBExecute","args":["CREATE TABLE d (at DATETIME)",[]]})j");
    bridge::Dispatch(fixture.app, R"j({"id":2,"op":"DBExecute","args":["INSERT INTO d VALUES ('2026-03-01 09:30:05')",[]]})j");
    EXPECT_EQ(bridge::Dispatch(fixture.app, R"({"id":3,"op":"DBSelect","args":["SELECT at FROM d",[]]})"),
              R"({"id":3,"result":[{"at":"2026-03-01T09:30:05Z"}]})");
}

// RecordingShell's default chosen_file is empty text, which is what a cancelled dialog answers.
// The second call has no args member at all and still reaches the file-dialog error, so a missing
// args list counts as zero arguments here.
TEST(Bridge, FileDialogCancelIsEmptyTextAndBrowserHasNone) {
    AppWithStore fixture(/*start=*/false);
    EXPECT_EQ(bridge::Dispatch(fixture.app, R"({"id":1,"op":"OpenFileDialog","args":[]})"), R"({"id":1,"result":""})");

    app::HeadlessShell headless;
    app::App browser_app(headless, fixture.output);
    EXPECT_EQ(bridge::Dispatch(browser_app, R"({"id":2,"op":"OpenFileDialog"})"),
              R"({"id":2,"error":"file dialog is not available in the browser"})");
}

// A target server on 127.0.0.1 whose /slow answer waits until the test releases it.
class TargetServer {
public:
    // Binds to a free loopback port before starting the listener thread, so Url is valid as soon
    // as the constructor returns.
    TargetServer() {
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // /slow blocks its server thread until Release fulfils the shared promise. The
            // 20-second cap keeps a failing test from hanging forever.
            release_.wait_for(std::chrono::seconds(20));
            res.set_content("slow", "text/plain");
        });
        server_.Get("/fast", [](const httplib::Request&, httplib::Response& res) {
            // The headers are set out of alphabetical order.
            res.set_header("X-Zed", "last");
            res.set_header("A-First", "first");
            res.set_content("{\"fast\":true}", "application/json");
        });
        // One request per connection: an idle kept-alive one would hold up stop() for its timeout.
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::jthread([this] { server_.listen_after_bind(); });
    }
    // Release comes first, so a /slow handler that is still waiting returns and stop can finish.
    // The jthread member then joins the listener as it is destroyed.
    ~TargetServer() {
        Release();
        server_.stop();
    }
    std::string Url(std::string_view path) const { return "http://127.0.0.1:" + std::to_string(port_) + std::string(path); }
    // released_ keeps set_value from being called twice on the promise, which would throw, when
    // both a test and the destructor call Release.
    void Release() {
        if (!released_) {
            released_ = true;
            release_promise_.set_value();
        }
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::promise<void> release_promise_;
    // Shared, so every /slow handler thread can wait on the same release. Declared after the
    // promise, so the promise exists when this is initialized from it.
    std::shared_future<void> release_ = release_promise_.get_future().share();
    bool released_ = false;
    std::jthread thread_;
};

// nlohmann builds a JSON array from a brace list of mixed values, and an object from a list of
// name-value pairs, such as the options used below.
std::string CallMessage(int id, std::string_view op, const json& args) {
    return json{{"id", id}, {"op", op}, {"args", args}}.dump();
}

TEST(Bridge, HttpResponseArrivesWithItsMembers) {
    AppWithStore fixture;
    TargetServer target;
    const json answer =
        json::parse(bridge::Dispatch(fixture.app, CallMessage(1, "MakeHttpRequest", {"GET", target.Url("/fast"), nullptr, "", "none"})));
    ASSERT_TRUE(answer.contains("result")) << answer.dump();
    const json& response = answer["result"];
    EXPECT_EQ(response["status"], 200);
    EXPECT_EQ(response["body"], "{\"fast\":true}");
    EXPECT_EQ(response["body_encoding"], "text");
    EXPECT_EQ(response["response_url"], target.Url("/fast"));
    std::vector<std::string> names;
    for (const auto& [name, value] : response["headers"].items()) names.push_back(name);
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end())) << response["headers"].dump();
    EXPECT_EQ(response["headers"]["X-Zed"], "last");
}

// With four workers, the DBSelect runs on one while the /slow send occupies another.
TEST(Bridge, ConcurrentCallsFinishInTheirOwnOrder) {
    AppWithStore fixture;
    TargetServer target;
    std::promise<std::string> slow_answer;
    std::promise<std::string> fast_answer;
    bridge::WorkerPool pool(4);
    pool.Submit([&] {
        slow_answer.set_value(
            bridge::Dispatch(fixture.app, CallMessage(1, "MakeHttpRequest", {"GET", target.Url("/slow"), json::object(), "", "none"})));
    });
    pool.Submit([&] {
        fast_answer.set_value(bridge::Dispatch(fixture.app, CallMessage(2, "DBSelect", {"SELECT 42 AS answer", json::array()})));
    });
    auto slow = slow_answer.get_future();
    auto fast = fast_answer.get_future();

    // The later call completes while the earlier one is still waiting on its server.
    ASSERT_EQ(fast.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(fast.get(), R"({"id":2,"result":[{"answer":42}]})");
    // A zero wait confirms the slow answer is still pending right after the fast one arrived.
    EXPECT_EQ(slow.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout);

    // Releasing the target lets /slow answer, and Dispatch then returns that answer with id 1.
    target.Release();
    ASSERT_EQ(slow.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const json answer = json::parse(slow.get());
    EXPECT_EQ(answer["id"], 1);
    EXPECT_EQ(answer["result"]["body"], "slow");
}

TEST(Bridge, CancelEndsTheSendWithTheSameIdOnly) {
    AppWithStore fixture;
    TargetServer target;
    bridge::WorkerPool pool(4);
    std::promise<std::string> cancelled_answer;
    pool.Submit([&] {
        cancelled_answer.set_value(bridge::Dispatch(
            fixture.app, CallMessage(1, "MakeHttpRequest",
                                     {"GET", target.Url("/slow"), nullptr, "", "none", {{"exchangeId", "send-1"}, {"timeoutMs", 20000}}})));
    });
    auto cancelled = cancelled_answer.get_future();
    // An unknown id is no error, and the send waits on.
    EXPECT_EQ(bridge::Dispatch(fixture.app, CallMessage(2, "CancelHttpRequest", {"send-9"})), R"({"id":2,"result":null})");
    // 300 ms with no answer shows that cancelling the unknown id left send-1 running.
    EXPECT_EQ(cancelled.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout);

    EXPECT_EQ(bridge::Dispatch(fixture.app, CallMessage(3, "CancelHttpRequest", {"send-1"})), R"({"id":3,"result":null})");
    ASSERT_EQ(cancelled.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    // The cancelled send answers with its own id and an error in place of a result.
    EXPECT_EQ(cancelled.get(), R"({"id":1,"error":"request cancelled"})");
    // Lets the blocked /slow handler finish, so the target can stop.
    target.Release();
}

// Reads every value stored in the kept table, in insertion order.
json StoredResponses(AppWithStore& fixture) {
    return json::parse(bridge::Dispatch(fixture.app, CallMessage(9, "DBSelect", {"SELECT x FROM kept ORDER BY rowid", json::array()})));
}

// A one-statement batch whose argument 1, the null, is to be replaced by the response kept for
// exchange_id. The rejection case with argument 2 shows that the numbering starts at 1.
std::string StoreKeptResponse(AppWithStore& fixture, int id, std::string_view exchange_id) {
    const json statement = {{"query", "INSERT INTO kept VALUES ($1)"},
                            {"args", {nullptr}},
                            {"exchangeResponse", {{"exchangeId", exchange_id}, {"argument", 1}}}};
    return bridge::Dispatch(fixture.app, CallMessage(id, "DBBatch", json::array({json::array({statement})})));
}

TEST(Bridge, BatchStoresTheResponseItsExchangeAnsweredWithOnce) {
    AppWithStore fixture;
    TargetServer target;
    bridge::Dispatch(fixture.app, CallMessage(1, "DBExecute", {"CREATE TABLE kept (x)", json::array()}));
    const json sent = json::parse(bridge::Dispatch(
        fixture.app, CallMessage(2, "MakeHttpRequest", {"GET", target.Url("/fast"), nullptr, "", "none", {{"exchangeId", "send-1"}}})));
    ASSERT_TRUE(sent.contains("result")) << sent.dump();

    EXPECT_EQ(StoreKeptResponse(fixture, 3, "send-1"), R"({"id":3,"result":null})");
    const json rows = StoredResponses(fixture)["result"];
    ASSERT_EQ(rows.size(), 1U);
    // The stored text is the JSON the send answered with, so parsing it gives back sent["result"].
    EXPECT_EQ(json::parse(rows[0]["x"].get<std::string>()), sent["result"]);

    // Claimed once: a second write naming it fails whole and stores nothing.
    EXPECT_EQ(StoreKeptResponse(fixture, 4, "send-1"), R"({"id":4,"error":"DBBatch: no response kept for exchange \"send-1\""})");
    // Still one row, because the failed batch stored nothing.
    EXPECT_EQ(StoredResponses(fixture)["result"].size(), 1U);
}

TEST(Bridge, OnlyTheLatestResponsesAreKept) {
    AppWithStore fixture;
    TargetServer target;
    bridge::Dispatch(fixture.app, CallMessage(1, "DBExecute", {"CREATE TABLE kept (x)", json::array()}));
    // Five sends with exchange ids send-1 to send-5; only the four most recent responses stay
    // kept.
    for (int send = 1; send <= 5; ++send) {
        bridge::Dispatch(fixture.app, CallMessage(1 + send, "MakeHttpRequest",
                                                  {"GET", target.Url("/fast"), nullptr, "", "none",
                                                   {{"exchangeId", "send-" + std::to_string(send)}}}));
    }
    // The oldest response has been dropped, while each of the four newer ones can still be stored
    // exactly once.
    EXPECT_THAT(StoreKeptResponse(fixture, 10, "send-1"), HasSubstr("no response kept for exchange"));
    for (int send = 2; send <= 5; ++send) {
        EXPECT_EQ(StoreKeptResponse(fixture, 10 + send, "send-" + std::to_string(send)),
                  fmt::format(R"({{"id":{},"result":null}})", 10 + send));
    }
}

// Null members fall back to their defaults, and the unknown member "other" is ignored rather than
// rejected.
TEST(Bridge, OptionsWithNullMembersKeepTheDefaults) {
    AppWithStore fixture;
    TargetServer target;
    const json answer = json::parse(bridge::Dispatch(
        fixture.app, CallMessage(1, "MakeHttpRequest",
                                 {"GET", target.Url("/fast"), nullptr, "", "none",
                                  {{"timeoutMs", nullptr}, {"verifyTls", nullptr}, {"followRedirects", true}, {"other", 1}}})));
    ASSERT_TRUE(answer.contains("result")) << answer.dump();
    EXPECT_EQ(answer["result"]["status"], 200);
}

}  // namespace
}  // namespace lumotern::testing
