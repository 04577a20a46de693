#pragma once

#include <string>
#include <string_view>

namespace lumotern {

// Replaces every byte that is not part of a well-formed UTF-8 sequence with U+FFFD,
// one replacement per invalid byte. Valid input comes back unchanged.
std::string RepairUtf8(std::string_view bytes);

bool IsValidUtf8(std::string_view bytes);

}  // namespace lumotern
