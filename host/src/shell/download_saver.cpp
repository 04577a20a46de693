/*
 * Answers each page download by opening a modal native save dialog, and keeps the download and its
 * dialog together as a Choice in open_ until the user responds. On a response the destination is
 * set or the download is cancelled, and the entry is erased. The destructor disconnects the
 * context signal, then destroys each dialog still open and cancels its download.
 */
#include "shell/download_saver.h"

namespace lumotern::shell {

DownloadSaver::DownloadSaver(WebKitWebContext* context, GtkWindow* parent) : context_(context), parent_(parent) {
    started_signal_ = g_signal_connect(context_, "download-started", G_CALLBACK(OnDownloadStarted), this);
}

DownloadSaver::~DownloadSaver() {
    g_signal_handler_disconnect(context_, started_signal_);
    for (Choice& choice : open_) {
        // Disconnected first, so OnResponse, which erases entries from open_, cannot run for an
        // entry while this loop walks the list.
        g_signal_handlers_disconnect_by_data(choice.dialog.get(), &choice);
        gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(choice.dialog.get()));
        webkit_download_cancel(choice.download.get());
    }
}

void DownloadSaver::OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer self) {
    g_signal_connect(download, "decide-destination", G_CALLBACK(OnDecideDestination), self);
}

// Answered later: the download waits until the user has chosen or cancelled.
gboolean DownloadSaver::OnDecideDestination(WebKitDownload* download, gchar* suggested_name, gpointer data) {
    auto* self = static_cast<DownloadSaver*>(data);
    GtkFileChooserNative* dialog =
        gtk_file_chooser_native_new("Save File", self->parent_, GTK_FILE_CHOOSER_ACTION_SAVE, nullptr, nullptr);
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), suggested_name);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
    // std::list keeps an element's address fixed while others are added or removed, so &choice
    // stays valid as the response signal's data. The extra ref keeps the download alive until the
    // user answers.
    Choice& choice = self->open_.emplace_back(Choice{
        self, GObjectPtr<WebKitDownload>(WEBKIT_DOWNLOAD(g_object_ref(download))),
        GObjectPtr<GtkFileChooserNative>(dialog)});
    g_signal_connect(dialog, "response", G_CALLBACK(OnResponse), &choice);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
    // TRUE tells WebKit the destination will be set later, from OnResponse.
    return TRUE;
}

void DownloadSaver::OnResponse(GtkNativeDialog* dialog, gint response, gpointer data) {
    auto* choice = static_cast<Choice*>(data);
    GCharPtr path(response == GTK_RESPONSE_ACCEPT ? gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))
                                                  : nullptr);
    if (path) {
        // The dialog has already asked before replacing an existing file.
        webkit_download_set_allow_overwrite(choice->download.get(), TRUE);
        webkit_download_set_destination(choice->download.get(), path.get());
    } else {
        // Covers a cancelled dialog and an accepted one that returned no filename.
        webkit_download_cancel(choice->download.get());
    }
    auto& open = choice->owner->open_;
    // Erasing the entry drops the download and dialog references, so choice must not be touched
    // after this line.
    open.remove_if([choice](const Choice& entry) { return &entry == choice; });
}

}  // namespace lumotern::shell
