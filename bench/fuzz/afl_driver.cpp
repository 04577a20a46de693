// Runs one fuzz target: under afl-fuzz in persistent mode (built with afl-g++-fast), otherwise
// once per file named on the command line.
//   afl_driver TARGET [FILE...]
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "targets/fuzz_target.h"

#ifdef __AFL_FUZZ_TESTCASE_LEN
__AFL_FUZZ_INIT();
#endif

int main(int argc, char** argv) {
    const lumotern::fuzz::Target* target = argc > 1 ? lumotern::fuzz::FindTarget(argv[1]) : nullptr;
    if (target == nullptr) {
        std::fprintf(stderr, "usage: %s TARGET [FILE...]; targets:", argv[0]);
        for (const auto& known : lumotern::fuzz::Targets()) {
            std::fprintf(stderr, " %.*s", static_cast<int>(known.name.size()), known.name.data());
        }
        std::fprintf(stderr, "\n");
        return 2;
    }
#ifdef __AFL_FUZZ_TESTCASE_LEN
    __AFL_INIT();
    const unsigned char* buffer = __AFL_FUZZ_TESTCASE_BUF;
    while (__AFL_LOOP(10000)) {
        const auto length = static_cast<std::size_t>(__AFL_FUZZ_TESTCASE_LEN);
        target->run(std::string_view(reinterpret_cast<const char*>(buffer), length));
    }
#else
    for (int i = 2; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        const std::string input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        target->run(input);
    }
#endif
    return 0;
}
