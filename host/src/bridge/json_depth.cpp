/*
 * Measures nesting in one pass over raw text without parsing it, tracking only whether it is
 * inside a string, so malformed JSON still gets a count.
 */
#include "bridge/json_depth.h"

#include <algorithm>

namespace lumotern::bridge {

std::size_t JsonNestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        switch (c) {
            case '"': in_string = true; break;
            case '[':
            case '{': deepest = std::max(deepest, ++depth); break;
            case ']':
            case '}': depth -= depth > 0 ? 1 : 0; break;
            default: break;
        }
    }
    return deepest;
}

}  // namespace lumotern::bridge
