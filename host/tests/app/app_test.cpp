/*
 * Tests the App's lifecycle against a real database file in its own temp folder. Startup announces
 * the path and opens the store only once. Store calls fail before startup publishes the store and
 * again after shutdown. A folder that cannot be created leaves the app working without a store.
 * Window title, size and position are restored on domReady and saved by beforeClose.
 * RecordingShell logs each window call as text, so the expected order is compared as a list of
 * strings.
 */
#include <fstream>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/test_app.h"

namespace lumotern::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The announcement must be the very first output, and a trivial query proves the store is open.
TEST(AppLifecycle, StartupAnnouncesThePathAndPublishesTheStore) {
    AppWithStore fixture;
    EXPECT_THAT(fixture.output.str(), StartsWith("[Lumotern] Initializing database at: " + fixture.db_path + "\n"));
    EXPECT_THAT(fixture.output.str(), Not(HasSubstr("Error initializing database")));
    auto rows = fixture.app.DBSelect("SELECT 1 AS one", {});
    ASSERT_TRUE(rows.has_value()) << rows.error().message;
    EXPECT_EQ(rows->size(), 1u);
}

// The fixture already started the app, so this second startup must not reopen the store; the
// output keeps exactly one announcement line.
TEST(AppLifecycle, StoreIsOpenedOncePerProcess) {
    AppWithStore fixture;
    fixture.app.startup();
    fixture.app.WaitForStartup();
    EXPECT_EQ(fixture.output.str(), "[Lumotern] Initializing database at: " + fixture.db_path + "\n");
}

// Without startup the store is never published, so both reads and writes fail with the same
// message.
TEST(AppLifecycle, StoreCallsFailUntilStartupHasPublishedTheStore) {
    AppWithStore fixture(/*start=*/false);
    auto rows = fixture.app.DBSelect("SELECT 1", {});
    ASSERT_FALSE(rows.has_value());
    EXPECT_EQ(rows.error().message, "database not initialized");
    auto done = fixture.app.DBExecute("CREATE TABLE t (x)", {});
    ASSERT_FALSE(done.has_value());
    EXPECT_EQ(done.error().message, "database not initialized");
}

TEST(AppLifecycle, UncreatableDirectoryLeavesTheAppRunningWithoutAStore) {
    // A regular file named blocker makes creating blocker/sub fail, because a path component that
    // is not a directory cannot hold one.
    AppWithStore fixture(/*start=*/false);
    // A regular file where a folder would have to be created.
    const auto blocker = fixture.dir.path() / "blocker";
    std::ofstream(blocker) << "x";
    const std::string path = (blocker / "sub" / "lumotern.db").string();
    setenv("LUMOTERN_DB_PATH", path.c_str(), 1);

    fixture.app.startup();
    fixture.app.WaitForStartup();
    const std::string first_line = "[Lumotern] Initializing database at: " + path + "\n";
    const std::string output = fixture.output.str();
    ASSERT_THAT(output, StartsWith(first_line));
    const std::string rest = output.substr(first_line.size());
    EXPECT_THAT(rest, StartsWith("Error initializing database: failed to create db directory: "));
    // find('\n') landing on the last index means the rest is a single line ending in its newline.
    EXPECT_EQ(rest.find('\n'), rest.size() - 1) << "exactly one error line";

    EXPECT_EQ(fixture.app.DBSelect("SELECT 1", {}).error().message, "database not initialized");
    // The window still gets its title and is shown, with no restored bounds to apply.
    fixture.app.domReady();
    EXPECT_THAT(fixture.shell.calls, ElementsAre("title Lumotern", "show"));
    // beforeClose returns false here as well, so closing is not held up by the missing store.
    EXPECT_FALSE(fixture.app.beforeClose());

    const std::string before_shutdown = fixture.output.str();
    fixture.app.shutdown();
    EXPECT_EQ(fixture.output.str(), before_shutdown) << "shutdown prints nothing without a store";
}

TEST(AppLifecycle, FirstRunShowsDefaultWindowAndCloseSavesBounds) {
    AppWithStore fixture;
    fixture.app.domReady();
    EXPECT_THAT(fixture.shell.calls, ElementsAre("title Lumotern", "show"));

    // Negative coordinates must survive the round trip as text, so x is stored as window_x=-1200.
    fixture.shell.size = {1400, 900};
    fixture.shell.position = {-1200, 35};
    EXPECT_FALSE(fixture.app.beforeClose());

    auto rows = fixture.app.DBSelect(
        "SELECT key, value FROM settings WHERE key LIKE 'window_%' ORDER BY key", {});
    ASSERT_TRUE(rows.has_value()) << rows.error().message;
    std::vector<std::string> saved;
    for (const auto& row : *rows) {
        saved.push_back(std::get<std::string>(row.at("key")) + "=" + std::get<std::string>(row.at("value")));
    }
    // ORDER BY key sorts height, width, x and y alphabetically, which fixes the expected order.
    EXPECT_THAT(saved, ElementsAre("window_height=900", "window_width=1400", "window_x=-1200", "window_y=35"));
}

// One restore scenario: the settings rows to insert before domReady and the exact shell calls
// expected. PrintTo puts the case's name in failure output.
struct SavedBoundsCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> settings;
    std::vector<std::string> expected_calls;
    friend void PrintTo(const SavedBoundsCase& c, std::ostream* os) { *os << c.name; }
};

class AppRestoresBounds : public ::testing::TestWithParam<SavedBoundsCase> {};

// Size and position are applied independently. For example, width 900 drops the size call but
// keeps position 40,50, width 1000 is accepted, and a missing window_y drops only the position.
TEST_P(AppRestoresBounds, AppliesSizeAndPositionIndependently) {
    AppWithStore fixture;
    for (const auto& [key, value] : GetParam().settings) {
        auto done = fixture.app.DBExecute("INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)",
                                          {database::Argument(key), database::Argument(value)});
        ASSERT_TRUE(done.has_value()) << done.error().message;
    }
    fixture.app.domReady();
    EXPECT_EQ(fixture.shell.calls, GetParam().expected_calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppRestoresBounds,
    ::testing::Values(
        SavedBoundsCase{"SizeAndPosition",
                        {{"window_width", "1500"}, {"window_height", "800"}, {"window_x", "40"}, {"window_y", "50"}},
                        {"title Lumotern", "size 1500x800", "position 40,50", "show"}},
        SavedBoundsCase{"WidthBelowMinimumKeepsPosition",
                        {{"window_width", "900"}, {"window_height", "800"}, {"window_x", "40"}, {"window_y", "50"}},
                        {"title Lumotern", "position 40,50", "show"}},
        SavedBoundsCase{"MissingYKeepsSize",
                        {{"window_width", "1000"}, {"window_height", "700"}, {"window_x", "40"}},
                        {"title Lumotern", "size 1000x700", "show"}},
        SavedBoundsCase{"NegativePosition",
                        {{"window_x", "-1920"}, {"window_y", "-20"}},
                        {"title Lumotern", "position -1920,-20", "show"}}),
    [](const auto& info) { return std::string(info.param.name); });

// GetSize throwing inside beforeClose is caught and reported, and beforeClose still returns false.
TEST(AppLifecycle, FaultWhileClosingIsReportedAndTheQuitGoesAhead) {
    AppWithStore fixture;
    fixture.shell.fault_on_read = [] { throw std::runtime_error("window vanished"); };
    EXPECT_FALSE(fixture.app.beforeClose());
    EXPECT_THAT(fixture.output.str(), HasSubstr("\nRecovered from panic in beforeClose: window vanished\n"));
}

// After the first shutdown the store is gone, and the second call must print nothing more.
TEST(AppLifecycle, ShutdownClosesTheStoreOnce) {
    AppWithStore fixture;
    fixture.app.shutdown();
    EXPECT_THAT(fixture.output.str(), HasSubstr("\nClosing database connection...\n"));
    EXPECT_EQ(fixture.app.DBSelect("SELECT 1", {}).error().message, "database not initialized");

    const std::string after_first = fixture.output.str();
    fixture.app.shutdown();
    EXPECT_EQ(fixture.output.str(), after_first);
}

// The desktop shell answers from RecordingShell::chosen_file, while the HeadlessShell that browser
// mode uses answers with an error.
TEST(AppOperations, FileDialogAnswerComesFromTheShell) {
    AppWithStore fixture(/*start=*/false);
    fixture.shell.chosen_file = std::string("/home/me/photo.png");
    EXPECT_EQ(fixture.app.OpenFileDialog().value(), "/home/me/photo.png");

    app::HeadlessShell headless;
    app::App browser_app(headless, fixture.output);
    EXPECT_EQ(browser_app.OpenFileDialog().error().message, "file dialog is not available in the browser");
}

}  // namespace
}  // namespace lumotern::testing
