/*
 * Checks that GetWindowBounds restores the stored size and position only when their text parses
 * and the size meets the given minimum. It also checks that SaveWindowBounds writes settings rows
 * that read back. Each case stores some of the four window_* settings as text. Size and position
 * are judged as independent pairs.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "database/settings.h"
#include "database/window.h"
#include "store_fixture.h"

namespace lumotern::database {
namespace {

using testing::StoreTest;

struct BoundsCase {
    std::string name;
    std::optional<std::string> width, height, x, y;  // none: the row is missing
    // Expected pairs. nullopt means the matching HasSize or HasPos flag must be false.
    std::optional<std::pair<std::int64_t, std::int64_t>> size, position;
    friend void PrintTo(const BoundsCase& c, std::ostream* out) { *out << c.name; }
};

class WindowBoundsTest : public StoreTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(WindowBoundsTest, RestoresOnlyUsableValues) {
    const auto& c = GetParam();
    const std::pair<const char*, const std::optional<std::string>*> stored[] = {
        {"window_width", &c.width}, {"window_height", &c.height}, {"window_x", &c.x}, {"window_y", &c.y}};
    // Only values that are present are saved, so an absent value leaves its row missing rather
    // than empty.
    for (const auto& [key, value] : stored) {
        if (*value) {
            ASSERT_TRUE(SaveSetting(db_.get(), key, **value));
        }
    }
    // The minimum is 960 by 640. "ExactMinimum" shows that equal values are accepted, while
    // "BelowMinimum" (959) and "HeightBelowMinimum" (639) drop the size.
    auto bounds = GetWindowBounds(db_.get(), 960, 640);
    ASSERT_TRUE(bounds) << bounds.error().message;
    ASSERT_EQ(bounds->HasSize, c.size.has_value());
    if (c.size) {
        EXPECT_EQ(std::pair(bounds->Width, bounds->Height), *c.size);
    }
    ASSERT_EQ(bounds->HasPos, c.position.has_value());
    if (c.position) {
        EXPECT_EQ(std::pair(bounds->X, bounds->Y), *c.position);
    }
}

using Pair = std::pair<std::int64_t, std::int64_t>;

// A leading plus sign and negative coordinates are accepted. Surrounding spaces, empty text, a
// lone sign, letters, a fraction and a number beyond 64 bits each reject their pair. With
// "FractionalWidth" the position is still restored. With "OnlyWidth" the missing height and y drop
// both pairs.
INSTANTIATE_TEST_SUITE_P(
    Stored, WindowBoundsTest,
    ::testing::Values(
        BoundsCase{"Nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        BoundsCase{"All", "1280", "720", "-1440", "20", Pair{1280, 720}, Pair{-1440, 20}},
        BoundsCase{"ExactMinimum", "960", "640", "0", "0", Pair{960, 640}, Pair{0, 0}},
        BoundsCase{"FractionalWidth", "1280.5", "720", "10", "20", std::nullopt, Pair{10, 20}},
        BoundsCase{"BelowMinimum", "959", "720", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        BoundsCase{"HeightBelowMinimum", "1280", "639", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        BoundsCase{"PlusSign", "+1280", "720", "+5", "-5", Pair{1280, 720}, Pair{5, -5}},
        BoundsCase{"Blank", " 1280", "720", "1 ", "2", std::nullopt, std::nullopt},
        BoundsCase{"Empty", "", "720", "", "2", std::nullopt, std::nullopt},
        BoundsCase{"Overflow", "99999999999999999999", "720", "abc", "2", std::nullopt, std::nullopt},
        BoundsCase{"OnlyWidth", "1280", std::nullopt, "3", std::nullopt, std::nullopt, std::nullopt},
        BoundsCase{"SignAlone", "-", "720", "+", "1", std::nullopt, std::nullopt}),
    [](const auto& info) { return info.param.name; });

TEST_F(StoreTest, SavedBoundsComeBackAndCreateTheirRows) {
    // The four rows do not exist before this call, so saving must create them, not just update
    // them.
    ASSERT_TRUE(SaveWindowBounds(db_.get(), 1400, 900, -1440, 20));
    auto bounds = GetWindowBounds(db_.get(), 960, 640);
    ASSERT_TRUE(bounds) << bounds.error().message;
    EXPECT_TRUE(bounds->HasSize && bounds->HasPos);
    EXPECT_EQ(std::tuple(bounds->Width, bounds->Height, bounds->X, bounds->Y), std::tuple(1400, 900, -1440, 20));
    // The negative x is kept as the text "-1440" in its settings row.
    EXPECT_EQ(GetSetting(db_.get(), "window_x"), "-1440");
}

TEST(WindowBoundsWithoutStore, FailWithoutAConnection) {
    // Both functions check the pointer and report the same message that the settings helpers give.
    EXPECT_EQ(GetWindowBounds(nullptr, 960, 640).error().message, "database connection not initialized");
    EXPECT_EQ(SaveWindowBounds(nullptr, 1, 2, 3, 4).error().message, "database connection not initialized");
}

}  // namespace
}  // namespace lumotern::database
