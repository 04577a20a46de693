#pragma once

#include <gtk/gtk.h>

#include <future>
#include <memory>
#include <string>

#include "shell/glib_ptr.h"
#include "shell/main_thread.h"
#include "support/error.h"

namespace lumotern::shell {

// The native "Select File" dialog for one existing file, shown on the main thread while the
// calling worker waits. One dialog at a time.
class FileDialog {
public:
    FileDialog(GtkWindow* parent, std::shared_ptr<MainThread> main_thread);
    ~FileDialog();
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    // From a worker thread: the chosen file's absolute path, or "" when the user cancels.
    Result<std::string> Open();

    // Main thread: answers a dialog still open with an error, so no worker waits forever.
    void Abandon();

private:
    using Promise = std::promise<Result<std::string>>;

    void Show(std::shared_ptr<Promise> promise);
    static void OnResponse(GtkNativeDialog* dialog, gint response, gpointer self);

    GtkWindow* parent_;
    std::shared_ptr<MainThread> main_thread_;
    GObjectPtr<GtkFileChooserNative> dialog_;
    std::shared_ptr<Promise> waiting_;
};

}  // namespace lumotern::shell
