/*
 * Checks Base64Encode against the RFC 4648 test vectors, covering one, two and no padding
 * characters. A three-byte input holds a zero byte and high bytes.
 */
#include <gtest/gtest.h>

#include "support/base64.h"

namespace lumotern {
namespace {

TEST(Base64Encode, MatchesRfc4648TestVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
        {std::string("\x00\xff\xfe", 3), "AP/+"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(Base64Encode(input), expected) << input;
}

}  // namespace
}  // namespace lumotern
