/*
 * Lets a worker thread block on a modal open-file dialog that runs on the main thread. Open posts
 * Show, which creates the dialog and parks the shared promise in waiting_. Either OnResponse or
 * Abandon later fulfils it, each moving waiting_ out first so the value is set once.
 */
#include "shell/file_dialog.h"

#include <utility>

namespace lumotern::shell {
namespace {

constexpr const char* kClosedMessage = "file dialog closed: the application is quitting";

}  // namespace

FileDialog::FileDialog(GtkWindow* parent, std::shared_ptr<MainThread> main_thread)
    : parent_(parent), main_thread_(std::move(main_thread)) {}

FileDialog::~FileDialog() { Abandon(); }

Result<std::string> FileDialog::Open() {
    // The main thread would wait on itself.
    if (main_thread_->IsCurrent()) return Fail("file dialog must be opened from a worker thread");
    auto promise = std::make_shared<Promise>();
    auto future = promise->get_future();
    if (!main_thread_->Post([this, promise] { Show(promise); })) return Fail(kClosedMessage);
    // Open drops its own reference. If the posted task is destroyed without running, the promise
    // goes with it unset, and get throws the future_error caught below.
    promise.reset();
    try {
        return future.get();
    } catch (const std::future_error&) {
        return Fail(kClosedMessage);
    }
}

void FileDialog::Show(std::shared_ptr<Promise> promise) {
    // A second request while one dialog is showing gets an error at once, instead of replacing
    // dialog_ and orphaning the first waiter.
    if (dialog_) {
        promise->set_value(Fail("a file dialog is already open"));
        return;
    }
    dialog_.reset(gtk_file_chooser_native_new("Select File", parent_, GTK_FILE_CHOOSER_ACTION_OPEN, nullptr, nullptr));
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog_.get()), FALSE);
    gtk_file_chooser_set_local_only(GTK_FILE_CHOOSER(dialog_.get()), TRUE);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog_.get()), TRUE);
    waiting_ = std::move(promise);
    g_signal_connect(dialog_.get(), "response", G_CALLBACK(OnResponse), this);
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog_.get()));
}

void FileDialog::OnResponse(GtkNativeDialog* dialog, gint response, gpointer data) {
    auto* self = static_cast<FileDialog*>(data);
    std::string path;
    if (response == GTK_RESPONSE_ACCEPT) {
        GCharPtr chosen(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
        if (chosen) path = chosen.get();
    }
    // Moved out before the dialog is released, so a later Abandon finds nothing left to answer.
    auto waiting = std::move(self->waiting_);
    self->dialog_.reset();
    if (waiting) waiting->set_value(std::move(path));
}

void FileDialog::Abandon() {
    if (dialog_) {
        g_signal_handlers_disconnect_by_data(dialog_.get(), this);
        gtk_native_dialog_destroy(GTK_NATIVE_DIALOG(dialog_.get()));
        dialog_.reset();
    }
    // With no request pending, waiting_ is empty and nothing is set.
    if (auto waiting = std::move(waiting_)) waiting->set_value(Fail(kClosedMessage));
}

}  // namespace lumotern::shell
