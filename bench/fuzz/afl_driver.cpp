// Runs one fuzz target: under afl-fuzz in persistent mode (built by run.sh), otherwise once per
// file named on the command line.
//   afl_driver TARGET [FILE...]
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "targets/fuzz_target.h"

#if defined(LUMOTERN_AFL_RUNTIME) && !defined(__AFL_FUZZ_TESTCASE_LEN)
// afl++'s persistent-mode interface, as its compiler wrappers define it, for a plain g++ build
// linked with its runtime. The marker texts tell afl-fuzz to use persistent and deferred mode.
extern "C" {
// The runtime fills in this pointer and length with each test case when it fuzzes through shared
// memory; while the pointer is null, the macros below fall back to reading stdin.
extern unsigned int* __afl_fuzz_len;
extern unsigned char* __afl_fuzz_ptr;
int __afl_persistent_loop(unsigned int max_count);
void __afl_manual_init();
// Setting this to 1 tells afl++'s runtime that this binary can take test cases through shared
// memory instead of stdin.
int __afl_sharedmem_fuzzing = 1;
}
// The stdin fallback reads at most 1 MiB per case; longer inputs are cut at that size.
static unsigned char fallback_buffer[1 << 20];
#define __AFL_FUZZ_INIT()
// The marker is volatile and used so that it stays in the binary for afl-fuzz to find; the fork
// server starts at this call, so target lookup runs once rather than once per fork.
#define __AFL_INIT()                                                                           \
    do {                                                                                       \
        static volatile const char* marker __attribute__((used)) = "##SIG_AFL_DEFER_FORKSRV##"; \
        (void)marker;                                                                          \
        __afl_manual_init();                                                                   \
    } while (0)
// A GCC statement expression, so that the macro yields the loop function's result as the while
// condition.
#define __AFL_LOOP(count)                                                                    \
    ({                                                                                       \
        static volatile const char* marker __attribute__((used)) = "##SIG_AFL_PERSISTENT##"; \
        (void)marker;                                                                        \
        __afl_persistent_loop(count);                                                        \
    })
#define __AFL_FUZZ_TESTCASE_BUF (__afl_fuzz_ptr ? __afl_fuzz_ptr : fallback_buffer)
// This expression is evaluated on each loop pass, so in fallback mode every pass reads a fresh
// chunk from stdin into the same buffer.
#define __AFL_FUZZ_TESTCASE_LEN \
    (__afl_fuzz_ptr ? *__afl_fuzz_len : static_cast<unsigned int>(read(0, fallback_buffer, sizeof fallback_buffer)))
#endif

#ifdef __AFL_FUZZ_TESTCASE_LEN
// Expands to nothing in the plain g++ build defined above.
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
    // The buffer address is taken once; each case overwrites its contents, and only the length is
    // read again on each pass.
    const unsigned char* buffer = __AFL_FUZZ_TESTCASE_BUF;
    // Up to 10,000 cases run in one process before afl-fuzz starts a fresh one.
    while (__AFL_LOOP(10000)) {
        const auto length = static_cast<std::size_t>(__AFL_FUZZ_TESTCASE_LEN);
        target->run(std::string_view(reinterpret_cast<const char*>(buffer), length));
    }
#else
    // Replay mode starts at argv[2], because argv[1] names the target; each file is read whole in
    // binary, and a file that cannot be opened still runs as empty input.
    for (int i = 2; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        const std::string input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        target->run(input);
    }
#endif
    return 0;
}
