/*
 * Turns a view into an owning value: only the string_view alternative is copied into a
 * std::string; the others pass through unchanged.
 */
#include "database/value.h"

#include <type_traits>

namespace lumotern::database {

Value Keep(const ValueView& view) {
    return std::visit(
        [](const auto& v) -> Value {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>) {
                return std::string(v);
            } else {
                return v;
            }
        },
        view);
}

}  // namespace lumotern::database
