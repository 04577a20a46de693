/*
 * Supplies the access token from LUMOTERN_WEB_TOKEN when that is set and non-empty, and otherwise
 * as 32 random bytes written as 64 hex digits. It also compares a given token with the expected
 * one.
 */
#include "web/token.h"

#include <cstdlib>

#include "support/random.h"

namespace lumotern::web {

Result<std::string> ResolveToken() {
    if (const char* fixed = std::getenv("LUMOTERN_WEB_TOKEN"); fixed != nullptr && *fixed != '\0') {
        return std::string(fixed);
    }
    auto token = SecureRandomHex(32);
    if (!token) return Wrap("failed to create access token", token.error());
    return token;
}

bool TokensEqual(std::string_view expected, std::string_view given) {
    // A length mismatch and every byte's XOR accumulate without an early exit. Where the given
    // token is shorter, its missing bytes are compared as zero.
    unsigned char difference = expected.size() == given.size() ? 0 : 1;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const char other = i < given.size() ? given[i] : '\0';
        difference |= static_cast<unsigned char>(expected[i] ^ other);
    }
    return difference == 0 && !expected.empty();
}

}  // namespace lumotern::web
