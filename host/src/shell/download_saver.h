#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <list>

#include "shell/glib_ptr.h"

namespace lumotern::shell {

// Files the page saves (a link with a download attribute) go where the user chooses in the
// native save dialog, never silently into a default folder. Main thread only.
class DownloadSaver {
public:
    DownloadSaver(WebKitWebContext* context, GtkWindow* parent);
    ~DownloadSaver();
    DownloadSaver(const DownloadSaver&) = delete;
    DownloadSaver& operator=(const DownloadSaver&) = delete;

private:
    struct Choice {
        DownloadSaver* owner;
        GObjectPtr<WebKitDownload> download;
        GObjectPtr<GtkFileChooserNative> dialog;
    };

    static void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer self);
    static gboolean OnDecideDestination(WebKitDownload* download, gchar* suggested_name, gpointer self);
    static void OnResponse(GtkNativeDialog*, gint response, gpointer choice);

    WebKitWebContext* context_;
    GtkWindow* parent_;
    gulong started_signal_ = 0;
    std::list<Choice> open_;
};

}  // namespace lumotern::shell
