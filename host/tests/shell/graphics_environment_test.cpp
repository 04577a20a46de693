/*
 * Tests how SkipGraphicsProbes treats three environment variables. Without a GPU it fills each of
 * them, with a GPU it sets none, and values the user already set are left alone. A fixture saves
 * and clears the variables before each test and restores them afterwards.
 */
#include <gtest/gtest.h>

#include <glib.h>

#include <map>
#include <optional>
#include <string>

#include "shell/graphics_environment.h"

namespace lumotern::shell {
namespace {

const char* const kVariables[] = {"GDK_GL", "WEBKIT_DISABLE_DMABUF_RENDERER", "WEBKIT_WEB_RENDER_DEVICE_FILE"};

// nullopt records an unset variable, as distinct from one set to empty text, so TearDown can unset
// it again.
std::map<std::string, std::optional<std::string>> Snapshot() {
    std::map<std::string, std::optional<std::string>> values;
    for (const char* name : kVariables) {
        const char* value = g_getenv(name);
        values[name] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    }
    return values;
}

// Each test starts with none of the variables set and leaves the environment as it found it.
class GraphicsEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Snapshot();
        for (const char* name : kVariables) g_unsetenv(name);
    }
    // Restores each saved value, and unsets those that were absent at the start.
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) g_setenv(name.c_str(), value->c_str(), TRUE);
            else g_unsetenv(name.c_str());
        }
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(GraphicsEnvironment, WithoutAGpuEveryProbeIsSkipped) {
    SkipGraphicsProbes(false);
    EXPECT_STREQ(g_getenv("GDK_GL"), "disable");
    EXPECT_STREQ(g_getenv("WEBKIT_DISABLE_DMABUF_RENDERER"), "1");
    ASSERT_NE(g_getenv("WEBKIT_WEB_RENDER_DEVICE_FILE"), nullptr);
    // Only the existence of the device file is checked: its value must name no existing file.
    EXPECT_FALSE(g_file_test(g_getenv("WEBKIT_WEB_RENDER_DEVICE_FILE"), G_FILE_TEST_EXISTS));
}

TEST_F(GraphicsEnvironment, WithAGpuNothingIsSet) {
    SkipGraphicsProbes(true);
    for (const auto& [name, value] : Snapshot()) EXPECT_FALSE(value.has_value()) << name;
}

TEST_F(GraphicsEnvironment, WhatTheUserSetIsKept) {
    g_setenv("GDK_GL", "always", TRUE);
    g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "0", TRUE);
    g_setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/dri/renderD129", TRUE);
    SkipGraphicsProbes(false);
    EXPECT_STREQ(g_getenv("GDK_GL"), "always");
    EXPECT_STREQ(g_getenv("WEBKIT_DISABLE_DMABUF_RENDERER"), "0");
    EXPECT_STREQ(g_getenv("WEBKIT_WEB_RENDER_DEVICE_FILE"), "/dev/dri/renderD129");
}

}  // namespace
}  // namespace lumotern::shell
