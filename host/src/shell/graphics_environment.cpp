#include "shell/graphics_environment.h"

#include <glib.h>

namespace lumotern::shell {

void SkipGraphicsProbes(bool has_gpu_device) {
    if (has_gpu_device) return;
    // GTK makes no GL context for the window.
    g_setenv("GDK_GL", "disable", FALSE);
    // No accelerated backing store: with acceleration off there is nothing composited to show.
    g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
    // Naming the render device spares the launcher opening a GL display to ask for one; there is
    // none, so the page process falls back to its own software display as it would anyway.
    g_setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/dri/none", FALSE);
}

}  // namespace lumotern::shell
