/*
 * Checks the JSON text produced by the bridge's encoders for database values, raw byte strings,
 * numbers and HTTP responses. Each check either compares the output byte for byte or parses it
 * back with nlohmann::json to prove it is valid JSON that keeps its value. Two small helpers run
 * an encoder on an empty string, so each expectation is exactly what that one encoder appended.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "bridge/json_writer.h"
#include "bridge/result_encoding.h"

namespace lumotern::bridge {
namespace {

// Encodes a single database value alone; the output starts empty, so the result holds only what
// AppendValue wrote.
std::string ValueJson(const database::ValueView& value) {
    std::string out;
    AppendValue(out, value);
    return out;
}

// Encodes raw bytes as a quoted JSON string, with the same empty start as ValueJson.
std::string Text(std::string_view bytes) {
    std::string out;
    AppendJsonString(out, bytes);
    return out;
}

// A zero fraction is left out entirely; a fraction of 250'000'000 is written as .25, with trailing
// zeros dropped.
TEST(ResultEncoding, DateTimesBecomeRfc3339Text) {
    EXPECT_EQ(ValueJson(database::DateTime{1772357405, 0, 0, true}), R"("2026-03-01T09:30:05Z")");
    EXPECT_EQ(ValueJson(database::DateTime{1772357405, 250'000'000, 0, true}), R"("2026-03-01T09:30:05.25Z")");
}

struct TextCase {
    std::string bytes;
    std::string json;
    // Names a failing case by its expected JSON, so the output does not show the raw input bytes.
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.json; }
};

class JsonTextEncoding : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonTextEncoding, MatchesExpectedJson) {
    const std::string encoded = Text(GetParam().bytes);
    EXPECT_EQ(encoded, GetParam().json);
    // Matching the expected bytes is not enough on its own; the output must also be JSON that a
    // separate parser accepts.
    EXPECT_TRUE(nlohmann::json::accept(encoded)) << encoded;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JsonTextEncoding,
    ::testing::Values(TextCase{"plain", R"("plain")"},
                      TextCase{"quote \" back \\ slash", R"("quote \" back \\ slash")"},
                      TextCase{"line\nfeed\ttab\r\x01", R"("line\nfeed\ttab\r\u0001")"},
                      TextCase{"caf\xC3\xA9 \xE2\x82\xAC", "\"caf\xC3\xA9 \xE2\x82\xAC\""},
                      // One U+FFFD per invalid byte: a stray byte, a truncated sequence, an overlong form.
                      TextCase{"a\xFF" "b", "\"a\xEF\xBF\xBD" "b\""},
                      TextCase{"x\xE2\x82", "\"x\xEF\xBF\xBD\xEF\xBF\xBD\""},
                      TextCase{"\xC0\xAF\"", "\"\xEF\xBF\xBD\xEF\xBF\xBD\\\"\""}));

// Long texts are scanned a word at a time; whatever sits where, the text must read back intact.
TEST(ResultEncoding, EveryTextReadsBackIntactWhereverItsSpecialBytesSit) {
    // Each special is inserted at positions 0 through 24 of a 24-byte run, from the very start to
    // after the last byte, giving 10 × 25 = 250 texts. Multi-byte specials therefore also straddle
    // every chunk boundary the scan could use.
    const std::vector<std::string> specials{"\"", "\\", "\n", "\x1f", std::string(1, '\0'), "\xC3\xA9", "\xE2\x82\xAC",
                                            "\xF0\x9F\x98\x80", "\x7f", " "};
    for (const std::string& special : specials) {
        for (std::size_t position = 0; position <= 24; ++position) {
            std::string text(24, 'a');
            text.insert(position, special);
            const std::string encoded = Text(text);
            EXPECT_EQ(nlohmann::json::parse(encoded).get<std::string>(), text) << encoded;
        }
    }
}

TEST(ResultEncoding, NumbersReadBackExactly) {
    // Each double must parse back to the same bits, so the encoder cannot print too few digits.
    for (const double value : {0.1, 1.0 / 3.0, 5.0, -0.5, 1e21, 123456789.125, 1e-7}) {
        std::string out;
        AppendJsonNumber(out, value);
        EXPECT_EQ(nlohmann::json::parse(out).get<double>(), value) << out;
    }
    // A whole double is written with no fraction or exponent, here 5.0 as "5".
    std::string whole;
    AppendJsonNumber(whole, 5.0);
    EXPECT_EQ(whole, "5");
    std::string big;
    // The 64-bit integer overload must give every digit of the most negative value, with no
    // exponent form.
    AppendJsonNumber(big, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(big, "-9223372036854775808");
}

// JSON has no literal for infinity or NaN, so such values are written as null rather than as
// invalid text.
TEST(ResultEncoding, NumbersJsonCannotHoldBecomeNull) {
    EXPECT_EQ(ValueJson(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(ValueJson(std::nan("")), "null");
}

TEST(ResultEncoding, HttpResponseHasItsMembersAndSortedHeaders) {
    httpclient::HttpResponse response;
    response.status = 201;
    response.status_text = "Created";
    // Headers are given out of order; the expected output lists them by name in byte order. The
    // comma inside the Set-Cookie value stays in one string.
    response.headers = {{"X-Trace", "abc"}, {"Content-Type", "application/json"}, {"Set-Cookie", "a=1, b=2"}};
    response.body = "{\"ok\":true}";
    response.body_encoding = "text";
    response.content_type = "application/json";
    response.response_url = "http://127.0.0.1:8080/items";
    response.size_bytes = 11;
    response.time_ms = 42;
    std::string out;
    AppendHttpResponse(out, response);
    // Members come in a fixed order, and the body is escaped as a string rather than embedded as
    // JSON.
    EXPECT_EQ(out,
              R"({"status":201,"status_text":"Created","headers":{"Content-Type":"application/json",)"
              R"("Set-Cookie":"a=1, b=2","X-Trace":"abc"},"body":"{\"ok\":true}","body_encoding":"text",)"
              R"("content_type":"application/json","response_url":"http://127.0.0.1:8080/items",)"
              R"("size_bytes":11,"time_ms":42})");
}

}  // namespace
}  // namespace lumotern::bridge
