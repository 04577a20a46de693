/*
 * Encodes bytes as base64. Each group of three input bytes becomes one 24-bit number, which is
 * emitted as four 6-bit alphabet indices. A one- or two-byte tail is padded with '='.
 */
#include "support/base64.h"

#include <cstdint>

namespace lumotern {

std::string Base64Encode(std::string_view bytes) {
    static constexpr char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Every started group of three bytes yields four characters, so 4 bytes give (4 + 2) / 3 * 4 =
    // 8.
    out.resize((bytes.size() + 2) / 3 * 4);
    std::size_t o = 0, i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[k])); };
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t n = byte(i) << 16 | byte(i + 1) << 8 | byte(i + 2);
        out[o++] = kAlphabet[n >> 18 & 63];
        out[o++] = kAlphabet[n >> 12 & 63];
        out[o++] = kAlphabet[n >> 6 & 63];
        out[o++] = kAlphabet[n & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // A single leftover byte fills only the top 8 bits, so it yields two characters followed
        // by two '='.
        std::uint32_t n = byte(i) << 16;
        if (rest == 2) n |= byte(i + 1) << 8;
        out[o++] = kAlphabet[n >> 18 & 63];
        out[o++] = kAlphabet[n >> 12 & 63];
        out[o++] = rest == 2 ? kAlphabet[n >> 6 & 63] : '=';
        out[o++] = '=';
    }
    return out;
}

}  // namespace lumotern
