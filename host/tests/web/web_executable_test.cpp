#include <regex>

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

const std::regex kRunningLine(R"(Lumotern is running at http://127\.0\.0\.1:(\d+)/#token=([0-9a-f]+))");

struct Running {
    int port;
    std::string token;
};

Running ParseRunningLine(const std::string& line) {
    std::smatch match;
    EXPECT_TRUE(std::regex_match(line, match, kRunningLine)) << line;
    if (match.empty()) return {0, ""};
    return {std::stoi(match[1]), match[2]};
}

int FreePort() {
    httplib::Server probe;
    return probe.bind_to_any_port("127.0.0.1");
}

TEST(WebExecutable, AnnouncesItselfServesAndShutsDownOnSigterm) {
    TempDir dir;
    const std::string db_path = (dir.path() / "nested" / "lumotern.db").string();
    const std::string token = "abc123def4567890abc123def4567890abc123def4567890abc123def4567890";
    ChildProcess web(LUMOTERN_WEB_EXECUTABLE, {},
                     {{"LUMOTERN_DB_PATH", db_path}, {"LUMOTERN_WEB_TOKEN", token}});

    const auto line = web.WaitForLine("Lumotern is running at ");
    ASSERT_TRUE(line) << web.Output();
    const Running running = ParseRunningLine(*line);
    EXPECT_EQ(running.token, token);
    EXPECT_THAT(web.Output(), StartsWith("[Lumotern] Initializing database at: " + db_path + "\n"));

    httplib::Client client("127.0.0.1", running.port);
    auto answer = client.Post("/bridge", {{"X-Lumotern-Token", token}},
                              R"({"id":1,"op":"OpenFileDialog","args":[]})", "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, R"({"id":1,"error":"file dialog is not available in the browser"})");
    auto write = client.Post("/bridge", {{"X-Lumotern-Token", token}},
                             R"j({"id":2,"op":"DBExecute","args":["CREATE TABLE kept (x)",[]]})j", "application/json");
    ASSERT_TRUE(write);
    EXPECT_EQ(write->body, R"({"id":2,"result":null})");

    web.Signal(SIGTERM);
    EXPECT_EQ(web.Wait(), 0);
    EXPECT_THAT(web.Output(), EndsWith("Closing database connection...\n"));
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

    web.Signal(SIGINT);
    EXPECT_EQ(web.Wait(), 0);
}

TEST(WebExecutable, RejectsUnknownArguments) {
    ChildProcess web(LUMOTERN_WEB_EXECUTABLE, {"--verbose"}, {});
    EXPECT_NE(web.Wait(), 0);
    EXPECT_THAT(web.Errors(), StartsWith("Error: unknown argument \"--verbose\""));
}

}  // namespace
}  // namespace lumotern::testing
