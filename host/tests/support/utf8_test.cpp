/*
 * Runs RepairUtf8 and IsValidUtf8 over named byte strings. Repair must give the expected text and
 * always yield valid UTF-8. The input must count as valid exactly when repair leaves it unchanged.
 */
#include <gtest/gtest.h>

#include "support/utf8.h"

namespace lumotern {
namespace {

struct Utf8Case {
    const char* name;
    std::string input;
    std::string repaired;
};

class RepairUtf8Test : public testing::TestWithParam<Utf8Case> {};

// The UTF-8 encoding of the replacement character.
const std::string kReplacement = "\xEF\xBF\xBD";

TEST_P(RepairUtf8Test, ReplacesEachInvalidByte) {
    const auto& c = GetParam();
    EXPECT_EQ(RepairUtf8(c.input), c.repaired);
    // Validity is tied to repair: only input that repair leaves as it was counts as valid.
    EXPECT_EQ(IsValidUtf8(c.input), c.input == c.repaired);
    EXPECT_TRUE(IsValidUtf8(RepairUtf8(c.input)));
}

// Each bad byte gets its own replacement, even inside an overlong, surrogate or above-maximum
// sequence. So the three-byte surrogate yields three replacements, and the truncated two-byte
// start yields two. A NUL byte is kept as valid. The test names come from each case's name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepairUtf8Test,
    testing::Values(
        Utf8Case{"empty", "", ""},
        Utf8Case{"ascii", "hello", "hello"},
        Utf8Case{"multibyte", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
        Utf8Case{"lone_continuation", "a\x80" "b", "a" + kReplacement + "b"},
        Utf8Case{"latin1_byte", "caf\xE9", "caf" + kReplacement},
        Utf8Case{"truncated_three_byte", "\xE2\x82", kReplacement + kReplacement},
        Utf8Case{"overlong_slash", "\xC0\xAF", kReplacement + kReplacement},
        Utf8Case{"surrogate", "\xED\xA0\x80", kReplacement + kReplacement + kReplacement},
        Utf8Case{"above_max", "\xF4\x90\x80\x80", kReplacement + kReplacement + kReplacement + kReplacement},
        Utf8Case{"ff_byte", "\xFF", kReplacement},
        Utf8Case{"nul_kept", std::string("a\0b", 3), std::string("a\0b", 3)}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

}  // namespace
}  // namespace lumotern
