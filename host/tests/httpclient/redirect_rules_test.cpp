#include "httpclient/redirect.h"

#include <gtest/gtest.h>

namespace lumotern::httpclient {
namespace {

RequestUrl Url(const char* text) { return *RequestUrl::Parse(text); }

TEST(RedirectFor, MethodAndBodyByStatus) {
    struct Case {
        int status;
        const char* method;
        std::optional<std::string> next_method;
        bool keeps_body;
    };
    const Case cases[] = {
        {301, "POST", "GET", false}, {302, "PUT", "GET", false},  {303, "DELETE", "GET", false},
        {303, "HEAD", "HEAD", false}, {302, "GET", "GET", false}, {307, "POST", "POST", true},
        {308, "PATCH", "PATCH", true}, {300, "GET", std::nullopt, false}, {304, "GET", std::nullopt, false},
        {200, "GET", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const auto step = RedirectFor(c.status, c.method);
        ASSERT_EQ(step.has_value(), c.next_method.has_value()) << c.status;
        if (step) {
            EXPECT_EQ(step->method, *c.next_method) << c.status << " " << c.method;
            EXPECT_EQ(step->keeps_body, c.keeps_body) << c.status;
        }
    }
}

TEST(IsDomainOrSubdomain, MatchesOnlyTheHostAndItsSubdomains) {
    EXPECT_TRUE(IsDomainOrSubdomain("example.com", "example.com"));
    EXPECT_TRUE(IsDomainOrSubdomain("api.example.com", "example.com"));
    EXPECT_FALSE(IsDomainOrSubdomain("badexample.com", "example.com"));
    EXPECT_FALSE(IsDomainOrSubdomain("example.com", "api.example.com"));
    EXPECT_FALSE(IsDomainOrSubdomain("1.127.0.0.1", "127.0.0.1"));
    EXPECT_FALSE(IsDomainOrSubdomain("[::1]", "127.0.0.1"));
}

TEST(HeadersForHop, StripsCredentialsOffTheFirstHostOnly) {
    const OutgoingHeaders original{{"Authorization", "Bearer t"}, {"Cookie", "s=1"}, {"Proxy-Authorization", "p"},
                                   {"X-Custom", "kept"}};
    const auto first = Url("http://example.com/a");
    const auto same = HeadersForHop(original, false, first, first, Url("http://api.example.com/b"));
    EXPECT_EQ(same.at("Authorization"), "Bearer t");
    EXPECT_EQ(same.at("Cookie"), "s=1");
    const auto other = HeadersForHop(original, false, first, first, Url("http://other.org/b"));
    EXPECT_FALSE(other.contains("Authorization"));
    EXPECT_FALSE(other.contains("Cookie"));
    EXPECT_FALSE(other.contains("Proxy-Authorization"));
    EXPECT_EQ(other.at("X-Custom"), "kept");
}

TEST(HeadersForHop, DropsContentHeadersWithoutBody) {
    const OutgoingHeaders original{{"Content-Type", "application/json"}, {"Content-Language", "en"},
                                   {"Content-Encoding", "gzip"}, {"Content-Location", "/x"}, {"Content-Md5", "m"}};
    const auto url = Url("http://example.com/a");
    const auto without = HeadersForHop(original, false, url, url, url);
    EXPECT_FALSE(without.contains("Content-Type"));
    EXPECT_FALSE(without.contains("Content-Language"));
    EXPECT_FALSE(without.contains("Content-Encoding"));
    EXPECT_FALSE(without.contains("Content-Location"));
    EXPECT_EQ(without.at("Content-Md5"), "m");
    EXPECT_EQ(HeadersForHop(original, true, url, url, url).at("Content-Type"), "application/json");
}

TEST(HeadersForHop, RefererWithoutCredentialsAndNeverDowngraded) {
    const auto first = Url("https://user:secret@example.com/start#frag");
    EXPECT_EQ(HeadersForHop({}, false, first, first, Url("https://example.com/next")).at("Referer"),
              "https://example.com/start");
    EXPECT_FALSE(HeadersForHop({}, false, first, first, Url("http://example.com/next")).contains("Referer"));
    EXPECT_FALSE(
        HeadersForHop({{"Referer", "https://mine"}}, false, first, first, Url("http://example.com/n")).contains("Referer"));
    EXPECT_EQ(HeadersForHop({{"Referer", "https://mine"}}, false, first, first, Url("https://example.com/n")).at("Referer"),
              "https://mine");
}

}  // namespace
}  // namespace lumotern::httpclient
