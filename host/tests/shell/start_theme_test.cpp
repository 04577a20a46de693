/*
 * Checks StartsDark against stored theme settings paired with the desktop's darkness. "light" and
 * "dark" override the desktop. "auto", an empty setting and any other text, including "Dark" with
 * a capital letter, follow the desktop.
 */
#include "shell/start_theme.h"

#include <gtest/gtest.h>

#include <string>

namespace lumotern::shell {
namespace {

// One row: the stored setting, whether the desktop is dark, and the expected answer.
struct Case {
    std::string stored;
    bool desktop_dark;
    bool dark;
};

class StartsDarkTest : public ::testing::TestWithParam<Case> {};

TEST_P(StartsDarkTest, FollowsTheStoredThemeAndForAutoTheDesktop) {
    EXPECT_EQ(StartsDark(GetParam().stored, GetParam().desktop_dark), GetParam().dark);
}

INSTANTIATE_TEST_SUITE_P(Themes, StartsDarkTest,
                         ::testing::Values(Case{"light", true, false}, Case{"dark", false, true},
                                           Case{"auto", true, true}, Case{"auto", false, false},
                                           // No setting yet, or one the page does not know, counts as auto.
                                           Case{"", true, true}, Case{"", false, false}, Case{"Dark", false, false},
                                           Case{"sepia", true, true}));

}  // namespace
}  // namespace lumotern::shell
