#pragma once

#include <webkit2/webkit2.h>

#include "shell/glib_ptr.h"

namespace lumotern::shell {

// The web context of the window: serves the interface's scheme and is tuned for one local page
// that stays open and idle most of the time.
GObjectPtr<WebKitWebContext> CreateInterfaceContext();

}  // namespace lumotern::shell
