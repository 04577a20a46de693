#pragma once

#include <webkit2/webkit2.h>

#include "shell/interface_scheme.h"

namespace lumotern::shell {

// A context takes a scheme once; display tests that need the interface's own scheme share this.
inline void RegisterInterfaceSchemeOnce() {
    static const bool registered = (RegisterInterfaceScheme(webkit_web_context_get_default()), true);
    (void)registered;
}

}  // namespace lumotern::shell
