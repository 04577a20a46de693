/*
 * Runs the browser-mode executable as a child process and checks it from outside. The tests cover
 * its running line with port and token, its answers on /bridge, and exit status 0 on SIGTERM and
 * SIGINT. They also cover a SIGTERM that cuts short an outgoing request, a random 64-digit token
 * when the given one is empty, the --port option, and refusal of unknown arguments. Port and token
 * are read back through ParseRunningLine.
 */
#include <future>
#include <regex>
#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "app/test_app.h"
#include "web/child_process.h"

namespace lumotern::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Must match the whole line. Group 1 is the port and group 2 the lowercase hex token.
const std::regex kRunningLine(R"(Lumotern is running at http://127\.0\.0\.1:(\d+)/#token=([0-9a-f]+))");

struct Running {
    int port;
    std::string token;
};

// On a mismatch the failure is recorded and port 0 with an empty token is returned, so the test
// goes on without crashing.
Running ParseRunningLine(const std::string& line) {
    std::smatch match;
    EXPECT_TRUE(std::regex_match(line, match, kRunningLine)) << line;
    if (match.empty()) return {0, ""};
    return {std::stoi(match[1]), match[2]};
}

// Binds a probe server to any free loopback port and returns that port. The probe closes when the
// function returns.
int FreePort() {
    httplib::Server probe;
    return probe.bind_to_any_port("127.0.0.1");
}

TEST(WebExecutable, AnnouncesItselfServesAndShutsDownOnSigterm) {
    TempDir dir;
    // The database path sits one directory below the temporary one.
    const std::string db_path = (dir.path() / "nested" / "lumotern.db").string();
    const std::string token = "abc123def4567890abc123def4567890abc123def4567890abc123def4567890";
    ChildProcess web(LUMOTERN_WEB_EXECUTABLE, {},
                     {{"LUMOTERN_DB_PATH", db_path}, {"LUMOTERN_WEB_TOKEN", token}});

    const auto line = web.WaitForLine("Lumotern is running at ");
    ASSERT_TRUE(line) << web.Output();
    const Running running = ParseRunningLine(*line);
    EXPECT_EQ(running.token, token);
    // The first line of output must announce the database path.
    EXPECT_THAT(web.Output(), StartsWith("[Lumotern] Initializing database at: " + db_path + "\n"));

    httplib::Client client("127.0.0.1", running.port);
    auto answer = client.Post("/bridge", {{"X-Lumotern-Token", token}},
                              R"({"id":1,"op":"OpenFileDialog","args":[]})", "application/json");
    ASSERT_TRUE(answer);
    // Errors come back as {"id":N,"error":text} on the same endpoint.
    EXPECT_EQ(answer->body, R"({"id":1,"error":"file dialog is not available in the browser"})");
    auto write = client.Post("/bridge", {{"X-Lumotern-Token", token}},
                             R"j({"id":2,"op":"DBExecute","args":["CREATE TABLE kept (x)",[]]})j", "application/json");
    ASSERT_TRUE(write);
    EXPECT_EQ(write->body, R"({"id":2,"result":null})");

    web.Signal(SIGTERM);
    EXPECT_EQ(web.Wait(), 0);
    // The last line printed on shutdown.
    EXPECT_THAT(web.Output(), EndsWith("Closing database connection...\n"));
}

TEST(WebExecutable, SigtermEndsASendInFlightInsteadOfWaitingForItsTimeLimit) {
    // A target that takes the request and never answers within the default 30 s limit.
    std::promise<void> received;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    httplib::Server target;
    target.Get("/silent", [&](const httplib::Request&, httplib::Response& res) {
        received.set_value();
        // Holds the request for up to 60 seconds.
        released.wait_for(std::chrono::seconds(60));
        res.set_content("late", "text/plain");
    });
    const int target_port = target.bind_to_any_port("127.0.0.1");
    std::jthread serving([&] { target.listen_after_bind(); });

    TempDir dir;
    const std::string token = "feedbeef0123456789abcdef0123456789abcdef0123456789abcdef01234567";
    ChildProcess web(LUMOTERN_WEB_EXECUTABLE, {},
                     {{"LUMOTERN_DB_PATH", (dir.path() / "lumotern.db").string()}, {"LUMOTERN_WEB_TOKEN", token}});
    const auto line = web.WaitForLine("Lumotern is running at ");
    ASSERT_TRUE(line) << web.Output();
    const Running running = ParseRunningLine(*line);

    auto answer = std::async(std::launch::async, [&] {
        httplib::Client client("127.0.0.1", running.port);
        // A 60-second read timeout, so this client does not give up before the executable does.
        client.set_read_timeout(60, 0);
        const std::string call = R"({"id":1,"op":"MakeHttpRequest","args":["GET","http://127.0.0.1:)" +
                                 std::to_string(target_port) + R"(/silent",null,"","none"]})";
        auto reply = client.Post("/bridge", {{"X-Lumotern-Token", token}}, call, "application/json");
        return reply ? reply->body : std::string("no reply");
    });
    // Waits until the request has reached the target, so SIGTERM lands while the send is in
    // flight.
    ASSERT_EQ(received.get_future().wait_for(std::chrono::seconds(20)), std::future_status::ready);

    const auto signalled = std::chrono::steady_clock::now();
    web.Signal(SIGTERM);
    EXPECT_EQ(web.Wait(), 0);
    // Well under the 30-second default limit, so the send was ended rather than waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(15));
    const std::string reply = answer.get();
    // Either the cancellation error arrives, or the connection closes before any reply.
    EXPECT_TRUE(reply == R"({"id":1,"error":"request cancelled"})" || reply == "no reply") << reply;
    // Lets the handler return, so stopping the target and joining its thread can finish.
    release.set_value();
    target.stop();
}

TEST(WebExecutable, MakesARandomTokenAndHonoursThePortOption) {
    TempDir dir;
    const int port = FreePort();
    ChildProcess web(LUMOTERN_WEB_EXECUTABLE, {"--port", std::to_string(port)},
                     {{"LUMOTERN_DB_PATH", (dir.path() / "lumotern.db").string()}, {"LUMOTERN_WEB_TOKEN", ""}});
    const auto line = web.WaitForLine("Lumotern is running at ");
    ASSERT_TRUE(line) << web.Output();
    const Running running = ParseRunningLine(*line);
    EXPECT_EQ(running.port, port);
    EXPECT_EQ(running.token.size(), 64u);

    // SIGINT must also end with exit status 0.
    web.Signal(SIGINT);
    EXPECT_EQ(web.Wait(), 0);
}

TEST(WebExecutable, RejectsUnknownArguments) {
    ChildProcess web(LUMOTERN_WEB_EXECUTABLE, {"--verbose"}, {});
    EXPECT_NE(web.Wait(), 0);
    // The error goes to standard error and quotes the rejected argument.
    EXPECT_THAT(web.Errors(), StartsWith("Error: unknown argument \"--verbose\""));
}

}  // namespace
}  // namespace lumotern::testing
