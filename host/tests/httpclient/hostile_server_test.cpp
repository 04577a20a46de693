// Servers that misbehave on purpose: every exchange ends in a failure text or a correct response,
// within the time limit and without holding more memory than the answer needs.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>

#include "httpclient/client.h"
#include "httpclient/test_servers.h"

namespace lumotern::httpclient {
namespace {

using testing::Gzip;
using testing::RawServer;
using testing::SendAll;
using Clock = std::chrono::steady_clock;

constexpr auto kLimit = std::chrono::milliseconds(1500);
// Generous for a loaded machine and sanitizers; a hang runs far past it.
constexpr auto kSlack = std::chrono::seconds(10);

// Sends piece() again and again until the client goes away or cap bytes are out; counts the bytes.
void Flood(int socket, const std::function<std::string()>& piece, std::size_t cap, std::atomic<std::size_t>& sent) {
    while (sent < cap) {
        const std::string bytes = piece();
        const ssize_t n = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// Keeps the connection open without a word until the client closes it (or 10 s pass).
void WaitForClientToLeave(int socket) {
    timeval ten_seconds{10, 0};
    ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &ten_seconds, sizeof ten_seconds);
    char byte;
    while (::recv(socket, &byte, 1, 0) > 0) {
    }
}

std::string Head(const std::string& lines) { return "HTTP/1.1 200 OK\r\n" + lines + "\r\n"; }

class HostileServerTest : public ::testing::Test {
protected:
    Result<HttpResponse> Get(const RawServer& server, const std::string& path = "/") {
        const auto started = Clock::now();
        auto response = client_.MakeRequest("GET", server.Url(path), {}, "", "none");
        EXPECT_LT(Clock::now() - started, kLimit + kSlack) << path;
        return response;
    }

    static void ExpectFailure(const Result<HttpResponse>& response, const std::string& prefix) {
        ASSERT_FALSE(response) << "status " << response->status;
        EXPECT_TRUE(response.error().message.starts_with(prefix)) << response.error().message;
    }

    HttpClient client_{kLimit, 8 << 20};
};

TEST_F(HostileServerTest, HeadThatNeverEndsRunsIntoTheTimeLimit) {
    const RawServer server([](int socket, const std::string&) {
        SendAll(socket, "HTTP/1.1 200 OK\r\nX-Slow: 1\r\n");
        WaitForClientToLeave(socket);
    });
    const auto response = Get(server);
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().message, "Get \"" + server.Url("/") + "\": timeout awaiting response headers");
}

TEST_F(HostileServerTest, EndlessHeadIsCutOffEarly) {
    std::atomic<std::size_t> sent{0};
    int n = 0;
    const RawServer server([&](int socket, const std::string&) {
        SendAll(socket, "HTTP/1.1 200 OK\r\n");
        Flood(socket, [&] { return "X-Header-" + std::to_string(n++) + ": " + std::string(100, 'v') + "\r\n"; },
              std::size_t{256} << 20, sent);
    });
    ExpectFailure(Get(server), "Get \"" + server.Url("/") + "\": ");
    // The client gave up long before the server's cap, instead of keeping it all.
    EXPECT_LT(sent.load(), std::size_t{16} << 20);
}

TEST_F(HostileServerTest, TwoThousandHeadersAreAllReported) {
    std::string lines;
    for (int i = 0; i < 2000; ++i) lines += "X-Many-" + std::to_string(i) + ": value " + std::to_string(i) + "\r\n";
    const RawServer server(testing::Reply(Head(lines + "Content-Length: 2\r\n") + "ok"));
    const auto response = Get(server);
    ASSERT_TRUE(response) << response.error().message;
    EXPECT_EQ(response->body, "ok");
    EXPECT_EQ(response->headers.size(), 2001u);
    EXPECT_EQ(response->headers.at("X-Many-1999"), "value 1999");
}

TEST_F(HostileServerTest, OneMegabyteHeaderLineFails) {
    const RawServer server(testing::Reply(Head("X-Huge: " + std::string(1 << 20, 'h') + "\r\nContent-Length: 0\r\n")));
    ExpectFailure(Get(server), "Get \"" + server.Url("/") + "\": ");
}

TEST_F(HostileServerTest, BodyLongerThanItsLengthIsCutAtTheLength) {
    const RawServer server(testing::Reply(Head("Content-Length: 5\r\n") + "hello and more than announced"));
    const auto response = Get(server);
    ASSERT_TRUE(response) << response.error().message;
    EXPECT_EQ(response->body, "hello");
    EXPECT_EQ(response->size_bytes, 5);
}

TEST_F(HostileServerTest, BrokenChunkedBodiesFail) {
    for (const std::string chunks : {"zz\r\nhello\r\n0\r\n\r\n", "5\r\nhello\r\nffffffffffffffffff\r\nx\r\n",
                                     "-5\r\nhello\r\n0\r\n\r\n", "5\r\nhello"}) {
        const RawServer server(testing::Reply(Head("Transfer-Encoding: chunked\r\n") + chunks));
        ExpectFailure(Get(server), "failed to read response body: ");
    }
}

TEST_F(HostileServerTest, DecompressionBombStopsAtTheLimit) {
    // 256 members of 4 MiB of zeros each: 1 GiB once decoded, about 1 MiB on the wire.
    const std::string member = Gzip(std::string(4 << 20, '\0'));
    std::atomic<std::size_t> sent{0};
    const RawServer server([&](int socket, const std::string&) {
        SendAll(socket, Head("Content-Type: text/plain\r\nContent-Encoding: gzip\r\nContent-Length: " +
                             std::to_string(member.size() * 256) + "\r\n"));
        Flood(socket, [&] { return member; }, member.size() * 256, sent);
    });
    const auto response = Get(server);
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().message, "failed to read response body: gzip: decompressed body exceeds 8388608 bytes");

    // A body just under the limit still arrives whole.
    const std::string fits = Gzip(std::string(8 << 20, 'a'));
    const RawServer under(
        testing::Reply(Head("Content-Encoding: gzip\r\nContent-Length: " + std::to_string(fits.size()) + "\r\n") + fits));
    const auto whole = Get(under);
    ASSERT_TRUE(whole) << whole.error().message;
    EXPECT_EQ(whole->size_bytes, 8 << 20);
}

TEST_F(HostileServerTest, RedirectLoopStopsAfterTenHops) {
    const RawServer server(testing::Reply("HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n"));
    const auto response = Get(server, "/again");
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().message, "Get \"" + server.Url("/again") + "\": stopped after 10 redirects");
}

TEST_F(HostileServerTest, LocationToAnotherSchemeIsNotFollowed) {
    for (const std::string location : {"file:///etc/passwd", "javascript:alert(1)", "data:text/plain,hi",
                                       "gopher://127.0.0.1:70/", "dict://127.0.0.1:11211/stat"}) {
        const RawServer server(testing::Reply("HTTP/1.1 302 Found\r\nLocation: " + location +
                                              "\r\nContent-Length: 0\r\n\r\n"));
        const auto response = Get(server);
        ASSERT_FALSE(response) << location;
        const std::string& message = response.error().message;
        EXPECT_TRUE(message.find(": unsupported protocol scheme \"") != std::string::npos ||
                    message.find(": failed to parse Location header ") != std::string::npos)
            << message;
        EXPECT_EQ(server.connections(), 1) << location;
    }
}

}  // namespace
}  // namespace lumotern::httpclient
