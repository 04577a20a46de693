// $N, ?N and ? parameters bound to argument lists of any JSON, values read back through the
// column conversion, and the date-time forms of a DATETIME column.
#include <nlohmann/json.hpp>

#include "database/date_time.h"
#include "database/db.h"
#include "fuzz_target.h"
#include "scratch_dir.h"

namespace lumotern::fuzz {
namespace {

// Opens the store once, on first use, inside the scratch directory. The untyped column v and the
// DATETIME column d let one value pass through both column conversions. Any failure here aborts
// the run.
database::DB& Store() {
    static const std::unique_ptr<database::DB> store = [] {
        auto opened = database::DB::Initialize(ScratchDir() + "/binding.db");
        if (!opened) Broken("cannot open the scratch store", opened.error().message);
        if (auto made = (*opened)->Execute("CREATE TABLE IF NOT EXISTS fuzz_values (v, d DATETIME)", {}); !made) {
            Broken("cannot create the scratch table", made.error().message);
        }
        return std::move(*opened);
    }();
    return *store;
}

database::Arguments ReadArguments(std::string_view text) {
    const auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // Only a JSON array becomes an argument list, one element per argument: "[1,\"a\"]" gives two.
    // Anything else, such as "5", an object or invalid JSON, becomes a single string argument
    // holding the whole text.
    if (parsed.is_array()) return database::Arguments(parsed.begin(), parsed.end());
    return {database::Argument(std::string(text))};
}

}  // namespace

void FuzzArgumentBinding(std::string_view input) {
    // First line: the column list of a SELECT (one statement); the rest: the argument list.
    std::string_view columns = TakeLine(input);
    // Cutting at the first ';' keeps the fuzzed column list to one statement; the query's result
    // is ignored, so only crashes and sanitizer reports count.
    columns = columns.substr(0, columns.find(';'));
    const database::Arguments args = ReadArguments(input);
    (void)Store().Select("SELECT " + std::string(columns), args);
    // An empty array leaves no value to write.
    if (args.empty()) return;
    // The first argument is bound to both columns, and the read-back is checked only when the
    // insert succeeds; the DELETE below empties the table for the next input, which is what makes
    // a count of exactly 1 hold.
    if (Store().Execute("INSERT INTO fuzz_values (v, d) VALUES ($1, $1)", {args.front()})) {
        const auto rows = Store().Select("SELECT v, d FROM fuzz_values", {});
        Check(rows && rows->size() == 1, "the written row reads back", rows ? "" : rows.error().message);
    }
    (void)Store().Execute("DELETE FROM fuzz_values", {});
}

void FuzzDateTime(std::string_view input) {
    const auto parsed = database::ParseDateTime(input);
    if (!parsed) return;
    // A round trip follows: parse, format as RFC 3339, parse again to the same instant, then
    // format again to the same text.
    Check(parsed->nanos >= 0 && parsed->nanos < 1'000'000'000, "fraction within a second");
    std::string text;
    database::AppendRfc3339(text, *parsed);
    const auto again = database::ParseDateTime(text);
    Check(again.has_value(), "RFC 3339 text parses again", text);
    Check(again->unix_seconds == parsed->unix_seconds && again->nanos == parsed->nanos, "same instant", text);
    std::string text_again;
    database::AppendRfc3339(text_again, *again);
    Check(text_again == text, "formatting is stable", text);
}

}  // namespace lumotern::fuzz
