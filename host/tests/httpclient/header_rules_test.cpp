#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "httpclient/failure_text.h"
#include "httpclient/header_names.h"
#include "httpclient/media_type.h"
#include "httpclient/request_headers.h"
#include "httpclient/status_text.h"

namespace lumotern::httpclient {
namespace {

TEST(CanonicalHeaderName, UpperCasesFirstLetterAndAfterHyphens) {
    const std::pair<std::string, std::string> cases[] = {
        {"content-type", "Content-Type"}, {"X-API-KEY", "X-Api-Key"}, {"x-api-key", "X-Api-Key"},
        {"www-authenticate", "Www-Authenticate"}, {"etag", "Etag"}, {"-x", "-X"},
        {"x api", "x api"},  // not a token: left as it is
        {"x_under", "X_under"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(CanonicalHeaderName(input), expected) << input;
}

TEST(ParseMediaType, KeepsTypeAndRejectsMalformedParameters) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"application/json; charset=utf-8", "application/json"},
        {" Text/HTML ;charset=\"utf-8\"", "text/html"},
        {"text/plain;", "text/plain"},
        {"multipart/form-data; boundary=\"a;b\"; x=1", "multipart/form-data"},
        {"text/html; charset=a; charset=b", std::nullopt},
        {"text/html; Charset=a; charset=b", std::nullopt},
        {"text/html; charset", std::nullopt},
        {"text/html; charset=\"open", std::nullopt},
        {"text/", std::nullopt},
        {"/plain", std::nullopt},
        {"", std::nullopt},
        {"text/plain garbage", std::nullopt},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(ParseMediaType(input), expected) << input;
}

TEST(StatusText, DropsCodeAndFillsPhraseOnHttp2) {
    struct Case {
        std::string line;
        int status;
        std::string expected;
    };
    const Case cases[] = {
        {"HTTP/1.1 404 Not Found\r\n", 404, "Not Found"},
        {"HTTP/1.1 200\r\n", 200, ""},
        {"HTTP/1.1 200 \r\n", 200, ""},
        {"HTTP/1.0 299 Custom  Words ", 299, "Custom  Words"},
        {"HTTP/2 404 \r\n", 404, "Not Found"},
        {"HTTP/2 201", 201, "Created"},
        {"HTTP/2 299", 299, ""},
        {"HTTP/3 503", 503, "Service Unavailable"},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusTextFromLine(c.line, c.status), c.expected) << c.line;
}

TEST(BuildRequestHeaders, OneValuePerCanonicalNameAndDefaultContentType) {
    const auto headers = BuildRequestHeaders({{"x-api-key", "a"}, {"X-API-KEY", "b"}, {"accept", "*/*"}}, "json", {});
    EXPECT_EQ(headers.size(), 3U);
    EXPECT_TRUE(headers.contains("X-Api-Key"));
    EXPECT_EQ(headers.at("Accept"), "*/*");
    EXPECT_EQ(headers.at("Content-Type"), "application/json");
}

TEST(BuildRequestHeaders, ContentTypeByBodyType) {
    struct Case {
        std::string body_type;
        std::map<std::string, std::string> input;
        std::optional<std::string> multipart;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"x-www-form-urlencoded", {}, {}, "application/x-www-form-urlencoded"},
        {"json", {{"content-type", "application/vnd.api+json"}}, {}, "application/vnd.api+json"},
        {"raw", {{"content-type", "text/plain"}}, {}, "text/plain"},
        {"raw", {}, {}, std::nullopt},
        {"none", {}, {}, std::nullopt},
        {"form-data", {{"content-type", "text/plain"}}, "multipart/form-data; boundary=b", "multipart/form-data; boundary=b"},
        {"form-data", {{"CONTENT-TYPE", "text/plain"}}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto headers = BuildRequestHeaders(c.input, c.body_type, c.multipart);
        const auto it = headers.find("Content-Type");
        EXPECT_EQ(it == headers.end() ? std::nullopt : std::optional(it->second), c.expected) << c.body_type;
    }
}

TEST(BuildRequestHeaders, LeavesTransportHeadersToTheClient) {
    const auto headers =
        BuildRequestHeaders({{"host", "evil.example"}, {"content-length", "999"}, {"Transfer-Encoding", "chunked"}}, "raw", {});
    EXPECT_TRUE(headers.empty());
}

TEST(ValidateHeaders, RefusesBadNamesAndLineBreaks) {
    EXPECT_TRUE(ValidateHeaders({{"X-Ok", "tab\tis fine"}}));
    EXPECT_EQ(ValidateHeaders({{"x api", "1"}}).error().message, "invalid header field name \"x api\"");
    EXPECT_EQ(ValidateHeaders({{"X-A", "1\r\nInjected: yes"}}).error().message, "invalid header field value for \"X-A\"");
    EXPECT_FALSE(ValidateHeaders({{"", "1"}}));
}

TEST(MethodLabel, KeepsOnlyFirstLetterUpper) {
    EXPECT_EQ(MethodLabel("GET"), "Get");
    EXPECT_EQ(MethodLabel("DELETE"), "Delete");
    EXPECT_EQ(MethodLabel("M-SEARCH"), "M-search");
}

}  // namespace
}  // namespace lumotern::httpclient
