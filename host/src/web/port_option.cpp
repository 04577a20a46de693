/*
 * Reads the port from the command line. Each argument must be "--port N" or "--port=N", and the
 * last one given wins. Any other argument fails with a usage message, and no port option at all
 * yields 0.
 */
#include "web/port_option.h"

#include <charconv>
#include <string_view>

#include <fmt/core.h>

namespace lumotern::web {
namespace {

Result<int> ParsePort(std::string_view text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The whole text must be a number from 0 to 65535. For example, "80x" stops parsing before the
    // end and fails, and "70000" is out of range.
    if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
        return Fail(fmt::format("invalid port \"{}\"", text));
    }
    return port;
}

}  // namespace

Result<int> ParsePortOption(int argc, const char* const* argv) {
    int port = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--port") {
            if (i + 1 >= argc) return Fail("--port needs a number");
            // Advances i past the value, so the value is not read again as the next argument.
            auto parsed = ParsePort(argv[++i]);
            if (!parsed) return parsed;
            port = *parsed;
        } else if (arg.starts_with("--port=")) {
            auto parsed = ParsePort(arg.substr(7));
            if (!parsed) return parsed;
            port = *parsed;
        } else {
            return Fail(fmt::format("unknown argument \"{}\"; usage: lumotern-web [--port N]", arg));
        }
    }
    return port;
}

}  // namespace lumotern::web
