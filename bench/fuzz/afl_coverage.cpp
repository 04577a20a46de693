// Edge coverage for afl-fuzz from GCC's -fsanitize-coverage=trace-pc, feeding afl++'s runtime
// map the way its own instrumentation does. Used where afl++'s GCC plugin refuses the installed
// compiler build (it checks GCC's exact configuration, which a distribution update changes).
#include <cstdint>

extern "C" {
extern std::uint8_t* __afl_area_ptr;

__attribute__((no_sanitize_coverage)) void __sanitizer_cov_trace_pc() {
    constexpr std::uintptr_t kMapMask = (1u << 16) - 1;
    static thread_local std::uintptr_t previous = 0;
    std::uintptr_t location = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    location = ((location >> 4) ^ (location << 8)) & kMapMask;
    ++__afl_area_ptr[location ^ previous];
    previous = location >> 1;
}
}
