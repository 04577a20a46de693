/*
 * Gives each database test its own store file, in a directory made with mkdtemp and removed
 * afterwards. The store is opened with standard output captured. Results are turned into short
 * tagged strings, so expectations become plain text comparisons. StoreTest::SetUp ties these
 * together before each test body runs.
 */
#include "store_fixture.h"

#include <cstdlib>
#include <type_traits>

#include <fmt/format.h>

namespace lumotern::database::testing {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumotern-db-XXXXXX").string();
    // mkdtemp rewrites the trailing XXXXXX in place, so afterwards pattern holds the created path.
    // A failure throws, which fails the test that constructs the fixture.
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("mkdtemp failed");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing when removal fails. A failed
    // removal is ignored.
    std::filesystem::remove_all(path_, ignored);
}

Result<std::unique_ptr<DB>> OpenQuietly(const std::filesystem::path& file) {
    ::testing::internal::CaptureStdout();
    // Whatever the store prints while opening and migrating is captured here. The captured text is
    // then dropped unread.
    auto db = DB::Initialize(file.string());
    ::testing::internal::GetCapturedStdout();
    return db;
}

std::string Describe(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "null";
            } else if constexpr (std::is_same_v<T, std::int64_t>) {
                return fmt::format("int:{}", v);
            } else if constexpr (std::is_same_v<T, double>) {
                return fmt::format("real:{}", v);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return "text:" + v;
            } else {
                // Any other alternative of Value is treated as a time and appended in RFC 3339
                // form, for example "time:2026-03-01T09:30:05Z".
                std::string text = "time:";
                AppendRfc3339(text, v);
                return text;
            }
        },
        value);
}

std::string SingleValue(const DB& db, const std::string& query, const std::string& column, Arguments args) {
    auto rows = db.Select(query, std::move(args));
    if (!rows) {
        ADD_FAILURE() << query << ": " << rows.error().message;
        return {};
    }
    // contains is checked before at(), so that an unexpected result records a failure instead of
    // throwing. The empty string returned then makes the caller's comparison fail as well.
    if (rows->size() != 1 || !rows->front().contains(column)) {
        ADD_FAILURE() << query << ": expected one row with " << column << ", got " << rows->size() << " rows";
        return {};
    }
    return Describe(rows->front().at(column));
}

// dir_ is a member and is built before SetUp runs, so the directory already exists. If the ASSERT
// fails, SetUp returns with db_ null, and gtest does not run the test body.
void StoreTest::SetUp() {
    auto db = OpenQuietly(dir_.path() / "store.db");
    ASSERT_TRUE(db) << db.error().message;
    db_ = std::move(*db);
}

}  // namespace lumotern::database::testing
