/*
 * Replays every stored input for each fuzz target as an ordinary test, so files under the seeds
 * and found directories run on every test run without a fuzzer. Each entry from Targets() becomes
 * one test named after that target.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "targets/fuzz_target.h"

namespace lumotern::fuzz {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Binary mode keeps the bytes exactly as stored. A file that cannot be opened yields an empty
    // string.
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

}  // namespace

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

namespace {

class CorpusReplay : public ::testing::TestWithParam<Target> {};

// seeds/ holds the starting corpus, found/ the inputs that once broke the code; a broken
// invariant aborts with the input's path on standard error.
TEST_P(CorpusReplay, EveryInputRunsClean) {
    const Target& target = GetParam();
    std::size_t replayed = 0;
    for (const char* kind : {"seeds", "found"}) {
        const fs::path dir = fs::path(LUMOTERN_FUZZ_DIR) / kind / target.name;
        // A kind with no directory for this target is skipped. Only the total count below decides
        // pass or fail.
        if (!fs::is_directory(dir)) continue;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            std::fprintf(stderr, "%s\n", entry.path().c_str());
            target.run(ReadFile(entry.path()));
            ++replayed;
        }
    }
    // A target with no file in either directory fails, so that a missing corpus cannot pass
    // unnoticed.
    EXPECT_GT(replayed, 0u) << "no seeds for " << target.name;
}

// Targets() is called twice, once for begin and once for end, so both iterators must refer to the
// same range.
INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(Targets().begin(), Targets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumotern::fuzz
