#pragma once

#include <webkit2/webkit2.h>

#include "shell/shell_options.h"

namespace lumotern::shell {

// The web view that shows the interface: opaque background of the given colour, no context
// menu, and no navigation to outside documents (a file dropped on the window would otherwise
// replace the whole application). Returns a floating widget reference.
GtkWidget* CreateInterfaceView(WebKitUserContentManager* content, const Rgba& background);

}  // namespace lumotern::shell
