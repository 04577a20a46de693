#pragma once

#include <string>

namespace lumotern::fuzz {

// A fresh folder under the temp folder, removed when the process exits normally; the fuzzer's
// children end by returning from main, so each leaves nothing behind.
const std::string& ScratchDir();

}  // namespace lumotern::fuzz
