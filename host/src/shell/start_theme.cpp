/*
 * Decides whether the window starts dark. A stored theme of "dark" or "light" decides it outright,
 * and any other value defers to the desktop. The desktop counts as dark when GTK's default
 * settings set the application-wide dark flag, or when the theme name ends in "-dark" or ":dark".
 */
#include "shell/start_theme.h"

#include <gtk/gtk.h>

#include "shell/glib_ptr.h"

namespace lumotern::shell {

bool StartsDark(std::string_view stored_theme, bool desktop_prefers_dark) {
    if (stored_theme == "dark") return true;
    if (stored_theme == "light") return false;
    return desktop_prefers_dark;
}

bool DesktopPrefersDark() {
    GtkSettings* settings = gtk_settings_get_default();
    // Without default settings, for example with no display, the desktop counts as light.
    if (settings == nullptr) return false;
    gboolean prefer_dark = FALSE;
    gchar* raw_name = nullptr;
    g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer_dark, "gtk-theme-name", &raw_name, nullptr);
    GCharPtr name(raw_name);
    if (prefer_dark) return true;
    if (!name) return false;
    // Lowering the name first lets "-DARK" or ":Dark" match as well.
    GCharPtr lower(g_ascii_strdown(name.get(), -1));
    return g_str_has_suffix(lower.get(), "-dark") || g_str_has_suffix(lower.get(), ":dark");
}

}  // namespace lumotern::shell
