#pragma once

#include <span>
#include <string_view>

namespace lumotern::fuzz {

// One fuzz target: takes arbitrary bytes and stops the process (abort) when an invariant of the
// code under test breaks. Sanitizers report memory and undefined-behaviour faults on their own.
struct Target {
    std::string_view name;
    void (*run)(std::string_view input);
};

std::span<const Target> Targets();
const Target* FindTarget(std::string_view name);

// Prints what broke and aborts, so that the fuzzer records a crash and a replay test fails.
[[noreturn]] void Broken(std::string_view what, std::string_view detail = {});
inline void Check(bool holds, std::string_view what, std::string_view detail = {}) {
    if (!holds) Broken(what, detail);
}

// Splits off the first line (without its "\n") and leaves the rest in input.
std::string_view TakeLine(std::string_view& input);

void FuzzResponseShaping(std::string_view input);
void FuzzGzip(std::string_view input);
void FuzzMultipart(std::string_view input);
void FuzzBridgeDispatch(std::string_view input);
void FuzzArgumentBinding(std::string_view input);
void FuzzDateTime(std::string_view input);
void FuzzRedirectUrl(std::string_view input);

}  // namespace lumotern::fuzz
