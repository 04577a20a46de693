/*
 * Checks how query arguments reach SQLite. CleanArgs turns JSON lists and maps into compact JSON
 * text before binding. The parameterized suites then send each Argument kind, each placeholder
 * form and each column affinity through the fixture's db_. Results are flattened with
 * testing::Describe into "kind:value" strings, so one string per case holds both the storage class
 * and the value.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "database/args.h"
#include "store_fixture.h"

namespace lumotern::database {
namespace {

using testing::SingleValue;
using testing::StoreTest;

TEST(CleanArgs, TurnsListsAndMapsIntoCompactJsonAndKeepsTheRest) {
    // Arrays and objects become their compact dump with no spaces, and even an empty array becomes
    // the text "[]". Numbers, strings and null pass through unchanged.
    Arguments cleaned = CleanArgs({nlohmann::json::array({"a", 1}), nlohmann::json{{"k", {{"n", true}}}}, 2.5,
                                   "text", nullptr, nlohmann::json::array()});
    EXPECT_EQ(cleaned, (Arguments{R"(["a",1])", R"({"k":{"n":true}})", 2.5, "text", nullptr, "[]"}));
    EXPECT_TRUE(CleanArgs({}).empty());
}

TEST(CleanArgs, LeavesAListThatCannotBeEncodedAsItIs) {
    // The string holds raw bytes that the JSON dump rejects. CleanArgs therefore hands back the
    // json value itself instead of text.
    nlohmann::json invalid = nlohmann::json::array({std::string("\xff\xfe")});
    EXPECT_EQ(CleanArgs({invalid}).front(), invalid);
}

struct BindCase {
    std::string name;
    Argument argument;
    std::string type;   // typeof() of the bound value
    std::string value;  // the value read back
    // PrintTo makes gtest show the case name rather than a byte dump of the struct.
    friend void PrintTo(const BindCase& c, std::ostream* out) { *out << c.name; }
};

class BindValueTest : public StoreTest, public ::testing::WithParamInterface<BindCase> {};

TEST_P(BindValueTest, BindsEachKindAsItsStorageClass) {
    const auto& c = GetParam();
    // Both columns read the same $1, so the reported type and the returned value come from one
    // binding.
    auto rows = db_->Select("SELECT typeof($1) AS type, $1 AS value", {c.argument});
    ASSERT_TRUE(rows) << rows.error().message;
    ASSERT_EQ(rows->size(), 1u);
    // typeof() returns text, so its description carries the text: prefix before the storage class
    // name.
    EXPECT_EQ(testing::Describe(rows->front().at("type")), "text:" + c.type);
    EXPECT_EQ(testing::Describe(rows->front().at("value")), c.value);
}

// The largest uint64 does not fit a signed 64-bit integer, so it is bound as a real and reads back
// rounded. Bytes spells out its length, 8: five for "text:" plus A, NUL and the last byte. Without
// that length the embedded NUL would end the literal early. typeof reports that value as blob, but
// its read-back value is described with the text prefix.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BindValueTest,
    ::testing::Values(
        BindCase{"Float", 5.0, "real", "real:5"}, BindCase{"Fraction", 2.25, "real", "real:2.25"},
        BindCase{"Integer", std::int64_t{-7}, "integer", "int:-7"},
        BindCase{"Unsigned", std::uint64_t{42}, "integer", "int:42"},
        BindCase{"HugeUnsigned", std::numeric_limits<std::uint64_t>::max(), "real", "real:1.8446744073709552e+19"},
        BindCase{"True", true, "integer", "int:1"}, BindCase{"False", false, "integer", "int:0"},
        BindCase{"Null", nullptr, "null", "null"}, BindCase{"Text", "héllo", "text", "text:héllo"},
        BindCase{"Bytes", nlohmann::json::binary({0x41, 0x00, 0xff}), "blob", std::string("text:A\0\xff", 8)},
        BindCase{"NoBytes", nlohmann::json::binary({}), "blob", "text:"},
        BindCase{"List", nlohmann::json::array({"a", 1}), "text", R"(text:["a",1])"},
        BindCase{"Map", nlohmann::json{{"b", nullptr}}, "text", R"(text:{"b":null})"}),
    [](const auto& info) { return info.param.name; });

struct PlaceholderCase {
    std::string name;
    std::string query;
    Arguments args;
    std::string expected;  // the columns a, b, c joined by commas, or the error message
    friend void PrintTo(const PlaceholderCase& c, std::ostream* out) { *out << c.name; }
};

class PlaceholderTest : public StoreTest, public ::testing::WithParamInterface<PlaceholderCase> {};

// The query either fails with exactly the expected message, or yields one row whose columns are
// joined as name=description.
TEST_P(PlaceholderTest, TakesTheArgumentItsParameterNames) {
    const auto& c = GetParam();
    auto rows = db_->Select(c.query, c.args);
    if (!rows) {
        EXPECT_EQ(rows.error().message, c.expected);
        return;
    }
    ASSERT_EQ(rows->size(), 1u);
    std::string joined;
    for (const auto& [column, value] : rows->front()) {
        joined += (joined.empty() ? "" : ",") + column + "=" + testing::Describe(value);
    }
    EXPECT_EQ(joined, c.expected);
}

// $N and ?N take argument N and may repeat or come out of order. A bare ? takes the index after
// the highest seen so far, so after $1 it takes argument 2. A number past the list, $0, a leading
// zero and :who all fail as named arguments quoting the token. Too few arguments for bare ?
// reports the missing index, and surplus arguments are ignored.
INSTANTIATE_TEST_SUITE_P(
    Forms, PlaceholderTest,
    ::testing::Values(
        PlaceholderCase{"DollarRepeatedOutOfOrder", "SELECT $2 AS a, $1 AS b, $2 AS c", {"x", "y"},
                        "a=text:y,b=text:x,c=text:y"},
        PlaceholderCase{"QuestionNumbered", "SELECT ?2 AS a, ?1 AS b", {"x", "y"}, "a=text:y,b=text:x"},
        PlaceholderCase{"BareQuestionMarks", "SELECT ? AS a, ? AS b", {"x", "y"}, "a=text:x,b=text:y"},
        PlaceholderCase{"BareAfterNumbered", "SELECT $1 AS a, ? AS b", {"x", "y"}, "a=text:x,b=text:y"},
        PlaceholderCase{"UnusedArgumentsIgnored", "SELECT $1 AS a", {"x", "y", "z"}, "a=text:x"},
        PlaceholderCase{"DollarBeyondList", "SELECT $3 AS a, $1 AS b", {"x", "y"}, "missing named argument \"3\""},
        PlaceholderCase{"SevenWithTwo", "SELECT $7 AS a", {"x", "y"}, "missing named argument \"7\""},
        PlaceholderCase{"QuestionBeyondList", "SELECT ?3 AS a", {"x"}, "missing named argument \"3\""},
        PlaceholderCase{"DollarZero", "SELECT $0 AS a", {"x"}, "missing named argument \"0\""},
        PlaceholderCase{"LeadingZero", "SELECT $01 AS a", {"x"}, "missing named argument \"01\""},
        PlaceholderCase{"NameInsteadOfNumber", "SELECT :who AS a", {"x"}, "missing named argument \"who\""},
        PlaceholderCase{"BareBeyondList", "SELECT ? AS a, ? AS b, ? AS c", {"x", "y"},
                        "missing argument with index 3"},
        PlaceholderCase{"NoArgumentsAtAll", "SELECT ? AS a", {}, "missing argument with index 1"}),
    [](const auto& info) { return info.param.name; });

struct StoredCase {
    std::string name;
    Argument argument;
    std::string as_text;     // read back from a TEXT column
    std::string as_integer;  // read back from an INTEGER column
    friend void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }
};

class StoredValueTest : public StoreTest, public ::testing::WithParamInterface<StoredCase> {};

// One $1 fills both the value column and the is_active column, so each case isolates what column
// affinity alone does to the same bound value.
TEST_P(StoredValueTest, ColumnAffinityDecidesWhatIsStored) {
    const auto& c = GetParam();
    ASSERT_TRUE(db_->Execute("INSERT INTO request_headers (id, request_id, key, value, is_active) "
                             "VALUES ('h1', 'r1', 'k', $1, $1)",
                             {c.argument}));
    EXPECT_EQ(SingleValue(*db_, "SELECT value FROM request_headers WHERE id = 'h1'", "value"), c.as_text);
    EXPECT_EQ(SingleValue(*db_, "SELECT is_active FROM request_headers WHERE id = 'h1'", "is_active"), c.as_integer);
}

// 5.0 is kept as text 5.0 but becomes integer 5 in the integer column, while 1.5 stays real there.
// true is bound as integer 1, so it reads back as text 1. A list's JSON text is not numeric, so it
// stays text in both columns.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoredValueTest,
    ::testing::Values(StoredCase{"WholeNumber", 5.0, "text:5.0", "int:5"},
                      StoredCase{"Fraction", 1.5, "text:1.5", "real:1.5"},
                      StoredCase{"True", true, "text:1", "int:1"},
                      StoredCase{"List", nlohmann::json::array({"a", 1}), R"(text:["a",1])", R"(text:["a",1])"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumotern::database
