/*
 * Checks ParseDateTime, which reads stored date and time text into a value holding seconds since
 * the epoch, an offset and a utc flag. It also checks AppendRfc3339, which writes that value back
 * out. Text that fits no form gives no value. IsDateTimeColumnType decides which declared column
 * types count as date columns.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "database/date_time.h"

namespace lumotern::database {
namespace {

struct ParseCase {
    std::string stored;
    std::optional<std::string> sent;  // RFC 3339 text, or none when the text stays text
    friend void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.stored; }
};

class ParseDateTimeTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDateTimeTest, ReadsStoredFormsAndWritesRfc3339) {
    const auto& c = GetParam();
    auto parsed = ParseDateTime(c.stored);
    // Parsing must succeed exactly when an RFC 3339 result is expected; only then is the written
    // text compared.
    ASSERT_EQ(parsed.has_value(), c.sent.has_value()) << c.stored;
    if (parsed) {
        std::string text;
        AppendRfc3339(text, *parsed);
        EXPECT_EQ(text, *c.sent) << c.stored;
    }
}

// Fractions lose trailing zeros, so .120 becomes .12 and .000 vanishes; up to nine digits survive
// and ten are rejected. Calendar limits are checked: the leap day parses only in a leap year, and
// hour 24 and second 60 fail. A minutes-only time accepts Z but not a numeric offset. The zone
// form needs the numeric offset and a zone name, with nothing trailing.
INSTANTIATE_TEST_SUITE_P(
    Forms, ParseDateTimeTest,
    ::testing::Values(
        // The database's own CURRENT_TIMESTAMP and the interface's ISO texts.
        ParseCase{"2026-03-01 09:30:05", "2026-03-01T09:30:05Z"},
        ParseCase{"2026-03-01T09:30:05.120Z", "2026-03-01T09:30:05.12Z"},
        ParseCase{"2026-03-01T09:30:05.000Z", "2026-03-01T09:30:05Z"},
        ParseCase{"2026-03-01T09:30:05.123456789Z", "2026-03-01T09:30:05.123456789Z"},
        ParseCase{"2026-03-01 09:30:05Z", "2026-03-01T09:30:05Z"},
        // Offsets are kept; a zero offset is written as Z.
        ParseCase{"2026-03-01 09:30:05+02:00", "2026-03-01T09:30:05+02:00"},
        ParseCase{"2026-03-01T09:30:05.5-05:30", "2026-03-01T09:30:05.5-05:30"},
        ParseCase{"2026-03-01T00:30:00+01:00", "2026-03-01T00:30:00+01:00"},
        ParseCase{"2026-03-01T09:30:05+00:00", "2026-03-01T09:30:05Z"},
        // Shorter forms.
        ParseCase{"2026-03-01 09:30", "2026-03-01T09:30:00Z"},
        ParseCase{"2026-03-01T09:30Z", "2026-03-01T09:30:00Z"},
        ParseCase{"2026-03-01", "2026-03-01T00:00:00Z"},
        ParseCase{"2024-02-29", "2024-02-29T00:00:00Z"},
        ParseCase{"1969-12-31T23:59:59.5Z", "1969-12-31T23:59:59.5Z"},
        // A time printed with its zone, with and without the monotonic clock reading.
        ParseCase{"2026-03-01 09:30:05.25 +0100 CET", "2026-03-01T09:30:05.25+01:00"},
        ParseCase{"2026-03-01 09:30:05 -0700 MST", "2026-03-01T09:30:05-07:00"},
        ParseCase{"2026-03-01 09:30:05 +0000 UTC m=+0.000123", "2026-03-01T09:30:05Z"},
        ParseCase{"2026-03-01 09:30:05 +0300 +03", "2026-03-01T09:30:05+03:00"},
        // Texts that fit no form stay text.
        ParseCase{"", std::nullopt}, ParseCase{"yesterday", std::nullopt},
        ParseCase{"2026-02-29", std::nullopt}, ParseCase{"2026-13-01", std::nullopt},
        ParseCase{"2026-03-01 24:00", std::nullopt}, ParseCase{"2026-03-01T09:30:60", std::nullopt},
        ParseCase{"2026-03-01T09:30:05.1234567890Z", std::nullopt},
        ParseCase{"2026-03-01T09:30:05.Z", std::nullopt}, ParseCase{"2026-03-01T09:30:05ZZ", std::nullopt},
        ParseCase{"2026-03-01T09:30+02:00", std::nullopt}, ParseCase{"2026-03-01 09:30:05 +0100", std::nullopt},
        ParseCase{"2026-3-01", std::nullopt}, ParseCase{"2026-03-01 09:30:05 ", std::nullopt}));

// Worked number: 00:30 at +01:00 is 23:30 UTC on the day before, and unix_seconds counts that UTC
// instant. offset_seconds keeps the one-hour offset as 3600, and utc is false because a non-zero
// offset was written.
TEST(ParseDateTime, CountsSecondsFromTheEpochInUtc) {
    auto parsed = ParseDateTime("2026-03-01T00:30:00+01:00");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->unix_seconds, 1772321400);
    EXPECT_EQ(parsed->offset_seconds, 3600);
    EXPECT_FALSE(parsed->utc);
}

TEST(IsDateTimeColumnType, MatchesTheThreeNamesExactlyInAnyCase) {
    // DATE, DATETIME and TIMESTAMP match in any letter case.
    for (const char* yes : {"DATE", "datetime", "DateTime", "TIMESTAMP", "timestamp"}) {
        EXPECT_TRUE(IsDateTimeColumnType(yes)) << yes;
    }
    // Anything else fails, including the empty string, TIME, longer names and a trailing space, so
    // the match is exact and never a prefix test.
    for (const char* no : {"", "TEXT", "DATETIME2", "TIME", "DATE ", "TIMESTAMPTZ"}) {
        EXPECT_FALSE(IsDateTimeColumnType(no)) << no;
    }
}

}  // namespace
}  // namespace lumotern::database
