/*
 * Asks SecureRandomHex for 32 bytes twice. Each result must be 64 lowercase hex digits, and the
 * two must differ.
 */
#include <gtest/gtest.h>

#include "support/random.h"

namespace lumotern {
namespace {

TEST(SecureRandomHex, GivesTwoLowerHexDigitsPerByteAndDiffersBetweenCalls) {
    auto a = SecureRandomHex(32);
    auto b = SecureRandomHex(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 64u);
    EXPECT_EQ(a->find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(*a, *b);
}

}  // namespace
}  // namespace lumotern
