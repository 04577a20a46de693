/*
 * Checks DB::Initialize on fresh, existing and unusable paths. It must create missing parent
 * folders, create or open the file, and migrate only when needed. On failure it returns a message
 * prefixed with the step that failed.
 */
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "database/db.h"
#include "store_fixture.h"

namespace lumotern::database {
namespace {

using testing::OpenQuietly;
using testing::TempDir;

TEST(Initialize, CreatesMissingDirectoriesWithMode0755AndTheFile) {
    TempDir dir;
    auto file = dir.path() / "a" / "b" / "lumotern.db";
    // A fixed umask of 022 makes the expected 0755 folder mode independent of the caller's umask.
    // It is restored before any assertion can return early.
    mode_t old_mask = ::umask(022);
    auto db = OpenQuietly(file);
    ::umask(old_mask);
    ASSERT_TRUE(db) << db.error().message;
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    for (const auto& folder : {dir.path() / "a", dir.path() / "a" / "b"}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0755u) << folder;
    }
}

TEST(Initialize, ReopensAnExistingStoreWithoutMigratingAgain) {
    TempDir dir;
    auto file = dir.path() / "store.db";
    ASSERT_TRUE(OpenQuietly(file));
    ::testing::internal::CaptureStdout();
    // The first open already migrated, and each applied migration prints a line, so an empty
    // capture shows that none ran again.
    auto again = DB::Initialize(file.string());
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    ASSERT_TRUE(again) << again.error().message;
}

struct FailureCase {
    std::string name;
    // Prepares the path under the given directory and returns it.
    std::function<std::filesystem::path(const std::filesystem::path&)> arrange;
    std::string expected;  // "{dir}" stands for the temporary directory
    friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
};

class InitializeFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(InitializeFailureTest, ReportsTheStepThatFailed) {
    TempDir dir;
    auto path = GetParam().arrange(dir.path());
    auto db = OpenQuietly(path);
    ASSERT_FALSE(db);
    std::string expected = GetParam().expected;
    // Only the first {dir} is replaced; 5 is its length.
    if (auto at = expected.find("{dir}"); at != std::string::npos) {
        expected.replace(at, 5, dir.path().string());
    }
    EXPECT_EQ(db.error().message, expected);
}

// A plain file where a folder must go fails at mkdir. A folder where the file must go fails when
// SQLite opens it, with code 14. A file of 4096 text bytes opens, but the first migration query
// fails on it with code 26.
INSTANTIATE_TEST_SUITE_P(
    BadPaths, InitializeFailureTest,
    ::testing::Values(
        FailureCase{"FileInTheWayOfTheFolder",
                    [](const std::filesystem::path& dir) {
                        std::ofstream(dir / "blocker") << "x";
                        return dir / "blocker" / "sub" / "lumotern.db";
                    },
                    "failed to create db directory: mkdir {dir}/blocker: not a directory"},
        FailureCase{"PathIsAFolder",
                    [](const std::filesystem::path& dir) {
                        std::filesystem::create_directory(dir / "folder.db");
                        return dir / "folder.db";
                    },
                    "failed to open database: unable to open database file (14)"},
        FailureCase{"NotADatabase",
                    [](const std::filesystem::path& dir) {
                        std::ofstream(dir / "notes.db") << std::string(4096, 'n');
                        return dir / "notes.db";
                    },
                    "migration failed: failed to check for _sqlx_migrations: file is not a database (26)"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumotern::database
