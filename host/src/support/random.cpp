/*
 * Fills a buffer from getrandom and writes each byte as two lower-case hex digits, high nibble
 * first. It fails with the system's error text when the source reports an error.
 */
#include "support/random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace lumotern {

Result<std::string> SecureRandomHex(std::size_t byte_count) {
    std::vector<unsigned char> bytes(byte_count);
    std::size_t filled = 0;
    while (filled < byte_count) {
        // getrandom may return fewer bytes than asked or be interrupted, so the loop continues
        // until every byte is filled.
        const ssize_t n = getrandom(bytes.data() + filled, byte_count - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return Fail(std::string("secure random source failed: ") + std::strerror(errno));
        }
        filled += static_cast<std::size_t>(n);
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(byte_count * 2);
    for (unsigned char b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

}  // namespace lumotern
