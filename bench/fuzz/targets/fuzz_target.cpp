/*
 * Holds the table of named fuzz targets that the driver searches by name, plus the shared helpers
 * that targets use. Broken and Check are the only way a target reports a failed invariant: they
 * abort, so the fuzzer records a crash. TakeLine splits a first line of control data off the
 * fuzzed bytes.
 */
#include "fuzz_target.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace lumotern::fuzz {

std::span<const Target> Targets() {
    // The array size must equal the number of entries listed; each entry pairs the name given on
    // the driver's command line with the target's function.
    static constexpr std::array<Target, 7> kTargets{{
        {"response_shaping", FuzzResponseShaping},
        {"gzip", FuzzGzip},
        {"multipart", FuzzMultipart},
        {"bridge_dispatch", FuzzBridgeDispatch},
        {"argument_binding", FuzzArgumentBinding},
        {"date_time", FuzzDateTime},
        {"redirect_url", FuzzRedirectUrl},
    }};
    return kTargets;
}

const Target* FindTarget(std::string_view name) {
    for (const Target& target : Targets()) {
        // The first entry whose name matches exactly wins, and no match returns null, which the
        // driver treats as a usage error.
        if (target.name == name) return &target;
    }
    return nullptr;
}

void Broken(std::string_view what, std::string_view detail) {
    std::fprintf(stderr, "fuzz invariant broken: %.*s\n%.*s\n", static_cast<int>(what.size()), what.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

std::string_view TakeLine(std::string_view& input) {
    const auto end = input.find('\n');
    const std::string_view line = input.substr(0, end);
    // With no newline the whole input becomes the line and input is left empty; with one, the
    // newline is dropped and the rest stays.
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    return line;
}

}  // namespace lumotern::fuzz
