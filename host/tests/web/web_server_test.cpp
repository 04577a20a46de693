/*
 * Exercises the web server end to end over real loopback sockets. The fixture binds port 0 and
 * runs the blocking Serve on a jthread, and TearDown calls Stop before joining it. The tests cover
 * several rules: the bridge endpoint needs the exact token, every route needs a Host naming the
 * server's own address and port, and a tokenless caller is refused before its body is read. They
 * also check that no cross-origin headers are ever sent, that interface files are served without
 * the token, and that the server listens on IPv4 loopback only. A separate test checks that Stop
 * ends a Serve that begins after it.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "app/test_app.h"
#include "embedded/embedded.h"
#include "web/web_server.h"

namespace lumotern::testing {
namespace {

using ::testing::HasSubstr;

// Passed to the server at construction and sent by every call expected to succeed; the refused
// cases are built as near misses of it.
constexpr const char* kToken = "5f0c2a9e4b7d1386a0e9c4f2b1d7e8a35f0c2a9e4b7d1386a0e9c4f2b1d7e8a3";

class WebServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Port 0 lets the kernel choose a free port, which comes back in the result and is needed
        // later for Host headers and raw connects.
        auto bound = server_.Bind(0);
        ASSERT_TRUE(bound.has_value()) << bound.error().message;
        port_ = *bound;
        // The serving thread starts only after a successful Bind, because a failed ASSERT returns
        // from SetUp first.
        serving_ = std::jthread([this] { server_.Serve(); });
    }
    void TearDown() override {
        // Stop must come first, otherwise join would wait on a Serve that never returns.
        server_.Stop();
        serving_.join();
    }

    // A fresh client per request; the timeouts keep a stuck server from stalling the whole run.
    httplib::Client Client() const {
        httplib::Client client("127.0.0.1", port_);
        client.set_connection_timeout(5);
        client.set_read_timeout(10);
        return client;
    }
    // Always the same query, so a 200 has a known body, and the id 7 can be seen echoed in the
    // answer.
    httplib::Result Call(const httplib::Headers& headers) const {
        return Client().Post("/bridge", headers, R"({"id":7,"op":"DBSelect","args":["SELECT 1 AS one",[]]})",
                             "application/json");
    }
    // Builds the Host value the server accepts, e.g. "localhost" on port 41234 gives
    // "localhost:41234".
    std::string Own(std::string_view host) const { return std::string(host) + ":" + std::to_string(port_); }

    AppWithStore fixture_;
    // server_ is declared after fixture_ because members are built in declaration order, and it
    // takes fixture_.app.
    web::WebServer server_{fixture_.app, kToken};
    int port_ = 0;
    std::jthread serving_;
};

TEST_F(WebServerTest, BridgeAnswersOnlyWithTheToken) {
    // Offers compression so the test can check the answer still comes back uncompressed.
    auto answered = Call({{"X-Lumotern-Token", kToken}, {"Accept-Encoding", "gzip, deflate, br"}});
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, 200);
    EXPECT_EQ(answered->body, R"({"id":7,"result":[{"one":1}]})");
    EXPECT_EQ(answered->get_header_value("Content-Type"), "application/json; charset=utf-8");
    EXPECT_FALSE(answered->has_header("Content-Encoding"));

    std::string wrong = kToken;
    // Flips the last character between '0' and '1', giving a value of the same length that always
    // differs from the token.
    wrong.back() = wrong.back() == '0' ? '1' : '0';
    // The four refused cases are no header, the same length but wrong, empty, and the token plus
    // one extra character.
    for (const httplib::Headers& headers :
         {httplib::Headers{}, httplib::Headers{{"X-Lumotern-Token", wrong}}, httplib::Headers{{"X-Lumotern-Token", ""}},
          httplib::Headers{{"X-Lumotern-Token", std::string(kToken) + "0"}}}) {
        auto refused = Call(headers);
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 401);
        EXPECT_THAT(refused->body, Not(HasSubstr("result")));
    }
}

TEST_F(WebServerTest, CallerWithoutTheTokenIsRefusedBeforeItsBodyIsRead) {
    // A head announcing 8 GiB: the refusal must come without waiting for (or holding) the body.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // A raw socket is used because an HTTP client would insist on sending the whole announced
    // body.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string head = "POST /bridge HTTP/1.1\r\nHost: " + Own("127.0.0.1") +
                             "\r\nContent-Type: application/json\r\nContent-Length: 8589934592\r\n\r\n{\"id\":1";
    ASSERT_EQ(::send(socket, head.data(), head.size(), MSG_NOSIGNAL), static_cast<ssize_t>(head.size()));
    timeval five_seconds{5, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &five_seconds, sizeof five_seconds);
    std::string answer;
    char buffer[4096];
    // recv returns 0 when the server closes and -1 on timeout, and either ends the loop.
    for (ssize_t n; (n = ::recv(socket, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    ::close(socket);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 401 ")) << answer;
    EXPECT_THAT(answer, HasSubstr("missing or wrong token"));
}

TEST_F(WebServerTest, ForeignHostIsForbiddenEvenWithTheToken) {
    // The cases are a foreign name with the right port, the right address with no port, the right
    // address with the wrong port, and a foreign name that begins with "localhost".
    for (const std::string& host : {std::string("evil.example:") + std::to_string(port_), std::string("127.0.0.1"),
                                    std::string("127.0.0.1:1"), std::string("localhost.evil.example:") + std::to_string(port_)}) {
        auto refused = Call({{"X-Lumotern-Token", kToken}, {"Host", host}});
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 403) << host;
        // The page route is checked without the token too, so the Host rule is not tied to the
        // bridge.
        auto page = Client().Get("/", {{"Host", host}});
        ASSERT_TRUE(page);
        EXPECT_EQ(page->status, 403) << host;
    }
    for (const std::string& host : {Own("127.0.0.1"), Own("localhost")}) {
        auto answered = Call({{"X-Lumotern-Token", kToken}, {"Host", host}});
        ASSERT_TRUE(answered);
        EXPECT_EQ(answered->status, 200) << host;
    }
}

TEST_F(WebServerTest, NoCrossOriginHeadersEver) {
    const httplib::Headers from_elsewhere{{"Origin", "http://evil.example"}, {"X-Lumotern-Token", kToken}};
    std::vector<httplib::Result> results;
    results.push_back(Client().Post("/bridge", from_elsewhere, R"({"id":1,"op":"DBSelect","args":["SELECT 1",[]]})",
                                    "application/json"));
    results.push_back(Client().Get("/", from_elsewhere));
    // A preflight request without the token; it must not get an allowing header either.
    results.push_back(Client().Options("/bridge",
                                       {{"Origin", "http://evil.example"}, {"Access-Control-Request-Method", "POST"}}));
    for (const auto& result : results) {
        ASSERT_TRUE(result);
        for (const auto& [name, value] : result->headers) {
            EXPECT_FALSE(std::string_view(name).starts_with("Access-Control")) << name << ": " << value;
        }
    }
}

TEST_F(WebServerTest, InterfaceFilesAreServedWithoutTheToken) {
    auto index = Client().Get("/");
    ASSERT_TRUE(index);
    EXPECT_EQ(index->status, 200);
    EXPECT_EQ(index->get_header_value("Content-Type"), "text/html; charset=utf-8");
    EXPECT_THAT(index->body, HasSubstr("<div id=\"root\">"));

    const auto files = embedded::InterfaceFiles();
    const auto script = std::find_if(files.begin(), files.end(), [](const auto& f) { return f.path.ends_with(".js"); });
    ASSERT_NE(script, files.end()) << "the interface bundle holds a script";
    // Asks for the first embedded script, offering compression, and expects its exact stored bytes
    // back.
    auto served = Client().Get("/" + std::string(script->path), {{"Accept-Encoding", "gzip, deflate, br"}});
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 200);
    EXPECT_FALSE(served->has_header("Content-Encoding"));
    EXPECT_EQ(served->get_header_value("Content-Type"), "text/javascript; charset=utf-8");
    EXPECT_EQ(served->body, script->data);

    auto missing = Client().Get("/no/such/file.js");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->status, 404);
    // Any non-200 status passes; the test only requires that no file is served for a path that
    // climbs upward.
    auto escape = Client().Get("/../../etc/passwd");
    ASSERT_TRUE(escape);
    EXPECT_NE(escape->status, 200);
}

// The listening socket's local address as the kernel reports it ("0100007F" is 127.0.0.1).
std::vector<std::string> ListeningAddresses(int port) {
    std::vector<std::string> addresses;
    for (const char* table : {"/proc/net/tcp", "/proc/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        // Skips the column header line of each table.
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state;
            fields >> slot >> local >> remote >> state;
            const auto colon = local.rfind(':');
            // State "0A" is LISTEN, and the port is hex after the last colon, e.g. "0100007F:A0E2"
            // gives port 41186.
            if (state == "0A" && std::stoi(local.substr(colon + 1), nullptr, 16) == port) {
                addresses.push_back(local.substr(0, colon));
            }
        }
    }
    return addresses;
}

TEST_F(WebServerTest, ListensOnLoopbackOnly) {
    // Exactly one listening entry is allowed; a wildcard or IPv6 socket on the port would add
    // entries and fail the test.
    EXPECT_EQ(ListeningAddresses(port_), std::vector<std::string>{"0100007F"});
}

TEST(WebServerStop, StopRequestedBeforeServingBeginsStillEndsIt) {
    AppWithStore fixture(/*start=*/false);
    web::WebServer server(fixture.app, kToken);
    ASSERT_TRUE(server.Bind(0).has_value());
    // Stop probably runs during the sleep, before Serve starts, so Serve has to notice a stop that
    // came earlier.
    std::jthread stopper([&server] { server.Stop(); });
    // A signal can arrive between the announcement and the accept loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // If the earlier Stop were lost, this call would block and the test would hang; the stopper
    // thread is joined at scope exit.
    server.Serve();  // returns instead of serving forever
}

}  // namespace
}  // namespace lumotern::testing
