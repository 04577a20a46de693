/*
 * Checks where the store file goes. DatabasePath is run under each mix of LUMOTERN_DB_PATH,
 * XDG_CONFIG_HOME and HOME, set through ScopedEnv. Two more tests open stores from a temporary
 * working directory and check which relative file appears.
 */
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "database/config.h"
#include "database/db.h"
#include "store_fixture.h"

namespace lumotern::database {
namespace {

// Sets or clears one environment variable for the life of the object.
class ScopedEnv {
public:
    // The old value is read before Apply overwrites it. The destructor can then restore it, or
    // unset the variable if it was absent.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }

private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct PathCase {
    std::optional<std::string> db_path, xdg, home;
    std::string expected;
    friend void PrintTo(const PathCase& c, std::ostream* out) { *out << c.expected; }
};

class DatabasePathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(DatabasePathTest, FollowsTheEnvironment) {
    const auto& c = GetParam();
    ScopedEnv db_path("LUMOTERN_DB_PATH", c.db_path);
    ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DatabasePath(), c.expected);
}

// A non-empty LUMOTERN_DB_PATH is used as given, and an empty one is ignored. Otherwise an
// absolute XDG_CONFIG_HOME gets Lumotern/lumotern.db appended. A relative one falls through to
// HOME/.config, without doubling HOME's trailing slash. With neither set, or both empty, the path
// stays relative.
INSTANTIATE_TEST_SUITE_P(
    Environment, DatabasePathTest,
    ::testing::Values(PathCase{"data/my.db", "/xdg", "/home/ann", "data/my.db"},
                      PathCase{"/srv/x.sqlite", std::nullopt, std::nullopt, "/srv/x.sqlite"},
                      PathCase{"", "/xdg", "/home/ann", "/xdg/Lumotern/lumotern.db"},
                      PathCase{std::nullopt, "relative/xdg", "/home/ann", "/home/ann/.config/Lumotern/lumotern.db"},
                      PathCase{std::nullopt, std::nullopt, "/home/ann/", "/home/ann/.config/Lumotern/lumotern.db"},
                      PathCase{std::nullopt, "", "", "Lumotern/lumotern.db"},
                      PathCase{std::nullopt, std::nullopt, std::nullopt, "Lumotern/lumotern.db"}));

// Runs in a temporary working directory and returns to the old one afterwards.
class WorkingDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
    }
    // dir_ is destroyed after TearDown, so the working directory has already left it when it is
    // removed.
    void TearDown() override { std::filesystem::current_path(old_); }
    testing::TempDir dir_;
    std::filesystem::path old_;
};

TEST_F(WorkingDirTest, WithoutHomeTheStoreLiesBelowTheWorkingDirectory) {
    ScopedEnv db_path("LUMOTERN_DB_PATH", std::nullopt);
    ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    auto db = testing::OpenQuietly(DatabasePath());
    ASSERT_TRUE(db) << db.error().message;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_.path() / "Lumotern" / "lumotern.db"));
}

TEST_F(WorkingDirTest, APathThatLooksLikeAUriNamesAPlainFile) {
    // The name is taken as a literal file name, not parsed as a URI. No in-memory store is made,
    // and a file with exactly this name appears.
    auto db = testing::OpenQuietly("file:plain.db?mode=memory");
    ASSERT_TRUE(db) << db.error().message;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir_.path() / "file:plain.db?mode=memory"));
}

}  // namespace
}  // namespace lumotern::database
