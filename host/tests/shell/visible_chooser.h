#pragma once

#include <gtk/gtk.h>

namespace lumotern::shell {

// The file chooser window on screen with this title, as a person would see it; null if none.
inline GtkWindow* FindVisibleChooser(const char* title) {
    GList* windows = gtk_window_list_toplevels();
    GtkWindow* found = nullptr;
    for (GList* item = windows; item != nullptr && found == nullptr; item = item->next) {
        auto* window = GTK_WINDOW(item->data);
        if (GTK_IS_FILE_CHOOSER(window) && gtk_widget_get_visible(GTK_WIDGET(window)) &&
            g_strcmp0(gtk_window_get_title(window), title) == 0) {
            found = window;
        }
    }
    g_list_free(windows);
    return found;
}

}  // namespace lumotern::shell
