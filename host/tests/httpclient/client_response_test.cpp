// Response shaping against exact bytes from a socket server.
#include <gtest/gtest.h>

#include <map>

#include "httpclient/client.h"
#include "httpclient/test_servers.h"
#include "support/base64.h"

namespace lumotern::httpclient {
namespace {

using namespace std::string_literals;
using testing::Gzip;
using testing::RawServer;
using testing::SendAll;

const std::string kPng =
    "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89\0\0\0\nIDATx\x9c"
    "c\0\x01\0\0\x05\0\x01\r\n-\xb4\0\0\0\0IEND\xae" "B`\x82"s;
const std::string kPdf = "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n";
const std::string kMp3 = "ID3\x04\0\0\0\0\0\0\xFF\xFB\x90\0\0\0\0\0\0\0"s;

std::string Response(const std::string& head_lines, const std::string& body) {
    return "HTTP/1.1 200 OK\r\n" + head_lines + "Content-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

// Answers by request path from a fixed table.
RawServer::Handler Routes(std::map<std::string, std::string> routes) {
    return [routes = std::move(routes)](int socket, const std::string& request) {
        const auto start = request.find(' ') + 1;
        const std::string target = request.substr(start, request.find(' ', start) - start);
        const std::string path = target.substr(0, target.find('?'));
        const auto it = routes.find(path);
        SendAll(socket, it != routes.end() ? it->second : "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    };
}

class ClientResponseTest : public ::testing::Test {
protected:
    Result<HttpResponse> Get(const RawServer& server, const std::string& path,
                             const std::map<std::string, std::string>& headers = {}) const {
        return client_.MakeRequest("GET", server.Url(path), headers, "", "none");
    }
    HttpClient client_{std::chrono::seconds(5)};
};

TEST_F(ClientResponseTest, ContentTypeAndEncodingFollowTheMediaType) {
    struct Case {
        std::string path, response, content_type, encoding, body;
    };
    const Case cases[] = {
        {"/json", Response("Content-Type: application/json; charset=utf-8\r\n", R"({"a":1})"), "application/json", "text",
         R"({"a":1})"},
        {"/png-as-octet", Response("Content-Type: application/octet-stream\r\n", kPng), "image/png", "base64",
         Base64Encode(kPng)},
        {"/json-untyped", Response("", R"({"a":1})"), "text/plain; charset=utf-8", "text", R"({"a":1})"},
        {"/mp3", Response("Content-Type: audio/mpeg\r\n", kMp3), "audio/mpeg", "text", kMp3},
        {"/pdf", Response("Content-Type: application/pdf\r\n", kPdf), "application/pdf", "base64", Base64Encode(kPdf)},
        {"/pdf-untyped", Response("", kPdf), "application/pdf", "base64", Base64Encode(kPdf)},
        {"/html-untyped", Response("", "<!doctype html><p>hi</p>"), "text/html; charset=utf-8", "text",
         "<!doctype html><p>hi</p>"},
        {"/repeated-parameter", Response("Content-Type: text/html; charset=a; charset=b\r\n", kPng), "image/png",
         "base64", Base64Encode(kPng)},
        {"/upper-case", Response("Content-Type: Image/GIF\r\n", "GIF89a"), "image/gif", "base64", Base64Encode("GIF89a")},
        {"/video", Response("Content-Type: video/mp4\r\n", "xyz"), "video/mp4", "base64", Base64Encode("xyz")},
        {"/empty", Response("", ""), "text/plain; charset=utf-8", "text", ""},
        {"/not-utf8", Response("Content-Type: text/plain\r\n", "caf\xE9"), "text/plain", "text", "caf\xE9"},
    };
    std::map<std::string, std::string> routes;
    for (const auto& c : cases) routes[c.path] = c.response;
    const RawServer server(Routes(routes));
    for (const auto& c : cases) {
        const auto response = Get(server, c.path);
        ASSERT_TRUE(response) << c.path << ": " << response.error().message;
        EXPECT_EQ(response->content_type, c.content_type) << c.path;
        EXPECT_EQ(response->body_encoding, c.encoding) << c.path;
        EXPECT_EQ(response->body, c.body) << c.path;
    }
}

TEST_F(ClientResponseTest, StatusTextComesFromTheStatusLine) {
    const RawServer server(Routes({
        {"/no-phrase", "HTTP/1.1 200\r\nContent-Length: 2\r\n\r\nok"},
        {"/missing", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"},
        {"/custom", "HTTP/1.1 299 Quite  Fine \r\nContent-Length: 0\r\n\r\n"},
    }));
    const std::pair<std::string, std::pair<int, std::string>> cases[] = {
        {"/no-phrase", {200, ""}}, {"/missing", {404, "Not Found"}}, {"/custom", {299, "Quite  Fine"}}};
    for (const auto& [path, expected] : cases) {
        const auto response = Get(server, path);
        ASSERT_TRUE(response) << response.error().message;
        EXPECT_EQ(response->status, expected.first);
        EXPECT_EQ(response->status_text, expected.second) << path;
    }
}

TEST_F(ClientResponseTest, RepeatedHeadersAreJoinedInReceivedOrder) {
    const RawServer server(Routes({{"/", "HTTP/1.1 200 OK\r\nSet-Cookie: a=1; Path=/\r\nx-multi: 1\r\n"
                                         "Set-Cookie: b=2\r\nX-MULTI: 2\r\ncontent-length: 0\r\n\r\n"}}));
    const auto response = Get(server, "/");
    ASSERT_TRUE(response) << response.error().message;
    EXPECT_EQ(response->headers.at("Set-Cookie"), "a=1; Path=/, b=2");
    EXPECT_EQ(response->headers.at("X-Multi"), "1, 2");
    EXPECT_EQ(response->headers.at("Content-Length"), "0");
}

TEST_F(ClientResponseTest, GzipIsRequestedAndUndone) {
    const std::string text = std::string(5000, 'a') + "tail";
    const std::string gzip_response =
        Response("Content-Type: text/plain\r\nContent-Encoding: gzip\r\nVary: Accept-Encoding\r\n", Gzip(text));
    const RawServer server(Routes({{"/gz", gzip_response}}));
    const auto response = Get(server, "/gz");
    ASSERT_TRUE(response) << response.error().message;
    EXPECT_EQ(response->body, text);
    EXPECT_EQ(response->size_bytes, static_cast<std::int64_t>(text.size()));
    EXPECT_FALSE(response->headers.contains("Content-Encoding"));
    EXPECT_FALSE(response->headers.contains("Content-Length"));
    EXPECT_EQ(response->headers.at("Vary"), "Accept-Encoding");

    // With its own Accept-Encoding the caller gets the bytes as they came.
    const auto raw = Get(server, "/gz", {{"accept-encoding", "gzip"}});
    ASSERT_TRUE(raw) << raw.error().message;
    EXPECT_EQ(raw->body, Gzip(text));
    EXPECT_EQ(raw->headers.at("Content-Encoding"), "gzip");
}

TEST_F(ClientResponseTest, BrokenGzipFailsWhileReadingTheBody) {
    const std::string whole = Gzip("hello world, hello world");
    const RawServer server(Routes({
        {"/truncated", Response("Content-Encoding: gzip\r\n", whole.substr(0, whole.size() - 6))},
        {"/garbage", Response("Content-Encoding: gzip\r\n", "definitely not gzip")},
    }));
    const auto truncated = Get(server, "/truncated");
    ASSERT_FALSE(truncated);
    EXPECT_EQ(truncated.error().message, "failed to read response body: unexpected EOF");
    const auto garbage = Get(server, "/garbage");
    ASSERT_FALSE(garbage);
    EXPECT_TRUE(garbage.error().message.starts_with("failed to read response body: gzip: ")) << garbage.error().message;
}

TEST_F(ClientResponseTest, ServerClosingMidBodyFailsWhileReadingTheBody) {
    const RawServer server(Routes({{"/", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly a part"}}));
    const auto response = Get(server, "/");
    ASSERT_FALSE(response);
    EXPECT_TRUE(response.error().message.starts_with("failed to read response body: ")) << response.error().message;
}

TEST_F(ClientResponseTest, TimeAndSizeCoverTheWholeBody) {
    const std::string body(70000, 'x');
    const RawServer server([&](int socket, const std::string&) {
        SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 70000\r\n\r\n" + body.substr(0, 1000));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        SendAll(socket, body.substr(1000));
    });
    const auto response = Get(server, "/page?q=1");
    ASSERT_TRUE(response) << response.error().message;
    EXPECT_EQ(response->size_bytes, 70000);
    EXPECT_EQ(response->body, body);
    EXPECT_GE(response->time_ms, 300);
    EXPECT_EQ(response->response_url, server.Url("/page?q=1"));
}

TEST_F(ClientResponseTest, RedirectTargetsThatCannotBeFollowed) {
    const RawServer server(Routes({
        {"/bad-host", "HTTP/1.1 302 Found\r\nLocation: http://exa mple.com/\r\nContent-Length: 0\r\n\r\n"},
        {"/ftp", "HTTP/1.1 301 Moved Permanently\r\nLocation: ftp://files.example/x\r\nContent-Length: 0\r\n\r\n"},
    }));
    const auto bad_host = Get(server, "/bad-host");
    ASSERT_FALSE(bad_host);
    EXPECT_TRUE(bad_host.error().message.starts_with("Get \"" + server.Url("/bad-host") +
                                                     "\": failed to parse Location header \"http://exa mple.com/\": "))
        << bad_host.error().message;
    const auto ftp = Get(server, "/ftp");
    ASSERT_FALSE(ftp);
    EXPECT_EQ(ftp.error().message, "Get \"ftp://files.example/x\": unsupported protocol scheme \"ftp\"");
}

}  // namespace
}  // namespace lumotern::httpclient
