// What goes on the wire, seen by a server that echoes the raw request.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "httpclient/client.h"
#include "httpclient/test_servers.h"

namespace lumotern::httpclient {
namespace {

using testing::EchoRequest;
using testing::RawServer;
using testing::Reply;

struct SentRequest {
    std::string request_line;
    std::vector<std::string> header_lines;
    std::string body;

    static SentRequest From(const std::string& raw) {
        SentRequest sent;
        const auto head_end = raw.find("\r\n\r\n");
        std::string_view head = std::string_view(raw).substr(0, head_end);
        sent.body = raw.substr(head_end + 4);
        std::size_t at = head.find("\r\n");
        sent.request_line = std::string(head.substr(0, at));
        while (at != std::string_view::npos) {
            const auto next = head.find("\r\n", at + 2);
            sent.header_lines.emplace_back(head.substr(at + 2, next == std::string_view::npos ? next : next - at - 2));
            at = next;
        }
        return sent;
    }

    // Every line whose name matches exactly (names on the wire are compared as written).
    std::vector<std::string> Values(const std::string& name) const {
        std::vector<std::string> values;
        for (const auto& line : header_lines) {
            if (line.starts_with(name + ":")) {
                std::string_view value = std::string_view(line).substr(name.size() + 1);
                if (value.starts_with(' ')) value.remove_prefix(1);
                values.emplace_back(value);
            }
        }
        return values;
    }
    // Lines starting with prefix in any letter case.
    int Count(const std::string& prefix) const {
        int count = 0;
        for (const auto& line : header_lines) {
            if (line.size() >= prefix.size() && strncasecmp(line.c_str(), prefix.c_str(), prefix.size()) == 0) ++count;
        }
        return count;
    }
};

class ClientRequestTest : public ::testing::Test {
protected:
    SentRequest Send(const std::string& method, const std::map<std::string, std::string>& headers,
                     const std::string& body, const std::string& body_type) {
        const auto response = client_.MakeRequest(method, echo_.Url("/path?x=1"), headers, body, body_type);
        EXPECT_TRUE(response) << response.error().message;
        return SentRequest::From(response ? response->body : std::string());
    }

    HttpClient client_{std::chrono::seconds(5)};
    RawServer echo_{EchoRequest()};
};

TEST_F(ClientRequestTest, JsonTypeWithoutBodyStillSendsContentType) {
    const auto sent = Send("get", {}, "", "json");
    EXPECT_EQ(sent.request_line, "GET /path?x=1 HTTP/1.1");
    EXPECT_EQ(sent.Values("Content-Type"), std::vector<std::string>{"application/json"});
    EXPECT_EQ(sent.Count("Content-Length:"), 0);
    EXPECT_TRUE(sent.body.empty());
    EXPECT_EQ(sent.Values("Accept-Encoding"), std::vector<std::string>{"gzip"});
    EXPECT_EQ(sent.Values("User-Agent"), std::vector<std::string>{"Lumotern/0.3.1"});
    EXPECT_EQ(sent.Count("Accept:"), 0);
}

TEST_F(ClientRequestTest, NamesDifferingInCaseSendOneCanonicalHeader) {
    const auto sent = Send("GET", {{"x-api-key", "lower"}, {"X-API-KEY", "upper"}, {"x-empty", ""}, {"x-blank", "  "}}, "", "none");
    const auto values = sent.Values("X-Api-Key");
    ASSERT_EQ(values.size(), 1U);
    EXPECT_TRUE(values[0] == "lower" || values[0] == "upper");
    EXPECT_EQ(sent.Count("x-api-key:"), 1);
    EXPECT_EQ(sent.Values("X-Empty"), std::vector<std::string>{""});
    EXPECT_EQ(sent.Values("X-Blank"), std::vector<std::string>{""});
}

TEST_F(ClientRequestTest, FormDataReplacesTheUserContentTypeRawKeepsIt) {
    const auto form = Send("POST", {{"content-type", "text/plain"}},
                           R"([{"key": "a", "value": "1", "type": "text", "is_active": 1}])", "form-data");
    const auto form_type = form.Values("Content-Type");
    ASSERT_EQ(form_type.size(), 1U);
    EXPECT_TRUE(form_type[0].starts_with("multipart/form-data; boundary=")) << form_type[0];

    const auto raw = Send("POST", {{"content-type", "text/plain"}}, "plain words", "raw");
    EXPECT_EQ(raw.Values("Content-Type"), std::vector<std::string>{"text/plain"});
    EXPECT_EQ(raw.body, "plain words");
}

TEST_F(ClientRequestTest, HostAndContentLengthComeFromTheClient) {
    const auto sent = Send("POST", {{"Host", "evil.example"}, {"content-length", "999"}}, "abc", "raw");
    EXPECT_EQ(sent.Values("Host"), std::vector<std::string>{"127.0.0.1:" + std::to_string(echo_.port())});
    EXPECT_EQ(sent.Values("Content-Length"), std::vector<std::string>{"3"});
    EXPECT_EQ(sent.Count("Content-Type:"), 0);
    EXPECT_EQ(sent.body, "abc");
}

TEST_F(ClientRequestTest, GzipIsAskedOnlyWhenTheCallerLeftItOpen) {
    EXPECT_EQ(Send("GET", {{"Accept-Encoding", "br"}}, "", "none").Values("Accept-Encoding"),
              std::vector<std::string>{"br"});
    EXPECT_EQ(Send("GET", {{"Range", "bytes=0-10"}}, "", "none").Count("Accept-Encoding:"), 0);
    EXPECT_EQ(Send("GET", {{"user-agent", "mine/1"}}, "", "none").Values("User-Agent"), std::vector<std::string>{"mine/1"});
}

TEST_F(ClientRequestTest, MethodsAndBodiesGoOutAsGiven) {
    struct Case {
        std::string method, body, request_line, content_length;
    };
    const Case cases[] = {
        {"put", "{\"a\":1}", "PUT /path?x=1 HTTP/1.1", "7"},
        {"GET", "with body", "GET /path?x=1 HTTP/1.1", "9"},
        {"DELETE", "", "DELETE /path?x=1 HTTP/1.1", ""},
        {"POST", "", "POST /path?x=1 HTTP/1.1", "0"},
        {"patch", "", "PATCH /path?x=1 HTTP/1.1", "0"},
        {"PURGE", "", "PURGE /path?x=1 HTTP/1.1", ""},
        {"", "", "GET /path?x=1 HTTP/1.1", ""},
    };
    for (const auto& c : cases) {
        // A HEAD first: the pooled handle must not carry it into the next request.
        ASSERT_TRUE(client_.MakeRequest("HEAD", echo_.Url("/"), {}, "", "none"));
        const auto sent = Send(c.method, {}, c.body, "raw");
        EXPECT_EQ(sent.request_line, c.request_line);
        EXPECT_EQ(sent.body, c.body);
        const auto length = sent.Values("Content-Length");
        EXPECT_EQ(length.empty() ? "" : length[0], c.content_length) << c.method;
    }
}

TEST_F(ClientRequestTest, MultipartBodyArrivesByteForByte) {
    const auto path = std::filesystem::temp_directory_path() / ("lumotern-upload-" + std::to_string(::getpid()) + ".png");
    const std::string file_bytes("\x89PNG\r\n\x1a\n\0\x01\x02", 11);
    std::ofstream(path, std::ios::binary) << file_bytes;
    const auto sent = Send("POST", {},
                           R"([{"key": "file", "value": ")" + path.string() +
                               R"(", "type": "file", "is_active": 1}, {"key": "name", "value": "Ada", "type": "text", "is_active": 1}])",
                           "form-data");
    std::filesystem::remove(path);
    const auto type = sent.Values("Content-Type");
    ASSERT_EQ(type.size(), 1U);
    const std::string boundary = type[0].substr(std::string("multipart/form-data; boundary=").size());
    EXPECT_EQ(sent.body, "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" +
                             path.filename().string() + "\"\r\nContent-Type: image/png\r\n\r\n" + file_bytes + "\r\n--" +
                             boundary + "\r\nContent-Disposition: form-data; name=\"name\"\r\n\r\nAda\r\n--" + boundary +
                             "--\r\n");
    EXPECT_EQ(sent.Values("Content-Length"), std::vector<std::string>{std::to_string(sent.body.size())});
}

TEST_F(ClientRequestTest, TypedPathGoesOutAsWrittenWhileALocationIsResolved) {
    const auto typed = client_.MakeRequest("GET", echo_.Url("/a/../b/./c"), {}, "", "none");
    ASSERT_TRUE(typed) << typed.error().message;
    EXPECT_EQ(SentRequest::From(typed->body).request_line, "GET /a/../b/./c HTTP/1.1");
    EXPECT_EQ(typed->response_url, echo_.Url("/a/../b/./c"));

    RawServer redirect{Reply("HTTP/1.1 302 Found\r\nLocation: " + echo_.Url("/a/../next") + "\r\nContent-Length: 0\r\n\r\n")};
    const auto followed = client_.MakeRequest("GET", redirect.Url("/start"), {}, "", "none");
    ASSERT_TRUE(followed) << followed.error().message;
    EXPECT_EQ(SentRequest::From(followed->body).request_line, "GET /next HTTP/1.1");
}

TEST_F(ClientRequestTest, BadInputFailsBeforeAnythingIsSent) {
    const std::string url = echo_.Url("/x");
    struct Case {
        std::string method;
        std::map<std::string, std::string> headers;
        std::string body, body_type, message;
    };
    const Case cases[] = {
        {"GET", {{"X-Bad", "a\r\nInjected: 1"}}, "", "none", "Get \"" + url + "\": invalid header field value for \"X-Bad\""},
        {"POST", {{"bad name", "1"}}, "", "none", "Post \"" + url + "\": invalid header field name \"bad name\""},
        {"G T", {}, "", "none", "failed to create HTTP request: invalid method \"G T\""},
        {"POST", {}, R"({"key": "a"})", "form-data", ""},
        {"POST", {}, R"([{"key": "f", "value": "/nonexistent/file.txt", "type": "file", "is_active": 1}])", "form-data",
         "failed to open file /nonexistent/file.txt: open /nonexistent/file.txt: no such file or directory"},
    };
    for (const auto& c : cases) {
        const auto response = client_.MakeRequest(c.method, url, c.headers, c.body, c.body_type);
        ASSERT_FALSE(response) << c.method;
        if (c.message.empty()) {
            EXPECT_TRUE(response.error().message.starts_with("failed to parse form-data body: "));
        } else {
            EXPECT_EQ(response.error().message, c.message);
        }
    }
    EXPECT_EQ(echo_.connections(), 0);
}

TEST_F(ClientRequestTest, UnusableUrlsAreReported) {
    const std::pair<std::string, std::string> cases[] = {
        {"example.com/x", "failed to create HTTP request: missing protocol scheme"},
        {"", "failed to create HTTP request: missing protocol scheme"},
        {"ftp://127.0.0.1/x", "Get \"ftp://127.0.0.1/x\": unsupported protocol scheme \"ftp\""},
        {"file:///etc/passwd", "Get \"file:///etc/passwd\": unsupported protocol scheme \"file\""},
    };
    for (const auto& [url, message] : cases) {
        const auto response = client_.MakeRequest("GET", url, {}, "", "none");
        ASSERT_FALSE(response) << url;
        EXPECT_EQ(response.error().message, message);
    }
    const auto bad_host = client_.MakeRequest("GET", "http://exa mple.com/", {}, "", "none");
    ASSERT_FALSE(bad_host);
    EXPECT_TRUE(bad_host.error().message.starts_with("failed to create HTTP request: ")) << bad_host.error().message;
    const auto bad_port = client_.MakeRequest("GET", "http://127.0.0.1:99999/", {}, "", "none");
    ASSERT_FALSE(bad_port);
    EXPECT_TRUE(bad_port.error().message.starts_with("failed to create HTTP request: ")) << bad_port.error().message;
}

}  // namespace
}  // namespace lumotern::httpclient
