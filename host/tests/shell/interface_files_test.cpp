/*
 * Checks FindInterfaceFile on a three-file bundle. The root and the empty path answer index.html,
 * and paths match exactly even with extra leading slashes. Folders, partial names, dot-dot paths
 * and unknown files find nothing.
 */
#include <gtest/gtest.h>

#include <array>

#include "shell/interface_files.h"

namespace lumotern::shell {
namespace {

// The data fields are short tags, so each lookup shows which entry it hit.
constexpr std::array<embedded::File, 3> kBundle{{
    {"assets/app.js", "js"},
    {"assets/app.js.map", "map"},
    {"index.html", "html"},
}};

TEST(FindInterfaceFile, AnswersByExactPathWithIndexAtTheRoot) {
    const std::pair<std::string_view, std::string_view> found[] = {
        {"/", "html"},
        {"", "html"},
        {"/index.html", "html"},
        {"/assets/app.js", "js"},
        {"//assets/app.js.map", "map"},
    };
    for (const auto& [path, data] : found) {
        auto file = FindInterfaceFile(kBundle, path);
        ASSERT_TRUE(file.has_value()) << path;
        EXPECT_EQ(file->data, data) << path;
    }
}

TEST(FindInterfaceFile, NeverLeavesTheBundle) {
    for (std::string_view path : {"/assets", "/assets/", "/assets/app", "/../index.html", "/assets/../index.html",
                                  "/etc/passwd", "/zzz"}) {
        EXPECT_FALSE(FindInterfaceFile(kBundle, path).has_value()) << path;
    }
}

}  // namespace
}  // namespace lumotern::shell
