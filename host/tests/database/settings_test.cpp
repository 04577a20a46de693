/*
 * Checks GetSetting and SaveSetting against a fresh store and with no connection. A missing key
 * reads as empty text rather than an error. A save replaces the whole row, and both calls fail
 * with the same message when given a null pointer.
 */
#include <string>

#include <gtest/gtest.h>

#include "database/settings.h"
#include "store_fixture.h"

namespace lumotern::database {
namespace {

using testing::SingleValue;
using testing::StoreTest;

class SettingsTest : public StoreTest {};

TEST_F(SettingsTest, ReadsAStoredValueAndEmptyTextForAMissingKey) {
    EXPECT_EQ(GetSetting(db_.get(), "theme"), "auto");
    EXPECT_EQ(GetSetting(db_.get(), "no_such_key"), "");
}

TEST_F(SettingsTest, SaveReplacesTheWholeRow) {
    ASSERT_TRUE(SaveSetting(db_.get(), "theme", "dark"));
    ASSERT_TRUE(SaveSetting(db_.get(), "window_width", "1280"));
    EXPECT_EQ(GetSetting(db_.get(), "theme"), "dark");
    EXPECT_EQ(GetSetting(db_.get(), "window_width"), "1280");
    // theme had a description in the default rows. Reading null now shows that SaveSetting
    // replaced the row rather than updating its value.
    EXPECT_EQ(SingleValue(*db_, "SELECT description FROM settings WHERE key = 'theme'", "description"), "null");
}

TEST(SettingsWithoutStore, FailWithoutAConnection) {
    for (auto result : {GetSetting(nullptr, "theme").error(), SaveSetting(nullptr, "theme", "dark").error()}) {
        EXPECT_EQ(result.message, "database connection not initialized");
    }
}

}  // namespace
}  // namespace lumotern::database
