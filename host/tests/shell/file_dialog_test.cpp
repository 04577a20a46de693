// Needs a display, so it is not part of CTest: the desktop smoke test runs it under Xvfb.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "shell/file_dialog.h"
#include "visible_chooser.h"

namespace lumotern::shell {
namespace {

class FileDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display"; }

    // A worker opens the dialog; while it shows, user() acts on it as a person would, again on
    // each tick until it reports done. A dialog nobody answers is given up after ten seconds.
    Result<std::string> OpenAnd(std::function<bool(GtkWindow* dialog)> user) {
        std::optional<Result<std::string>> answer;
        std::jthread worker([&] {
            answer = dialog_.Open();
            // Not through main_thread_: a test may have closed it.
            g_idle_add(
                [](gpointer) -> gboolean {
                    gtk_main_quit();
                    return G_SOURCE_REMOVE;
                },
                nullptr);
        });
        struct Watch {
            std::function<bool(GtkWindow*)> user;
            FileDialog& dialog;
            int ticks = 0;
            bool done = false;
        } watch{std::move(user), dialog_};
        guint source = g_timeout_add(
            20,
            [](gpointer data) -> gboolean {
                auto* watch = static_cast<Watch*>(data);
                if (watch->done) return G_SOURCE_CONTINUE;
                if (++watch->ticks > 500) {
                    ADD_FAILURE() << "the dialog was not answered";
                    watch->done = true;
                    watch->dialog.Abandon();
                } else if (GtkWindow* shown = FindVisibleChooser("Select File")) {
                    watch->done = watch->user(shown);
                }
                return G_SOURCE_CONTINUE;
            },
            &watch);
        gtk_main();
        g_source_remove(source);
        worker.join();
        return *answer;
    }

    std::shared_ptr<MainThread> main_thread_ = MainThread::Create();
    GtkWidget* parent_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    FileDialog dialog_{GTK_WINDOW(parent_), main_thread_};
};

TEST_F(FileDialogTest, AnswersTheChosenFilesAbsolutePath) {
    auto file = std::filesystem::temp_directory_path() / "lumotern-file-dialog-test.txt";
    std::ofstream(file) << "x";
    bool selected = false;
    auto chosen = OpenAnd([&](GtkWindow* dialog) {
        auto* chooser = GTK_FILE_CHOOSER(dialog);
        if (!selected) selected = gtk_file_chooser_set_filename(chooser, file.c_str());
        // The selection lands once the folder has loaded; only then does Open accept it.
        GCharPtr current(gtk_file_chooser_get_filename(chooser));
        if (!current || file != current.get()) return false;
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
        return true;
    });
    std::filesystem::remove(file);
    ASSERT_TRUE(chosen.has_value()) << chosen.error().message;
    EXPECT_EQ(*chosen, file.string());
}

TEST_F(FileDialogTest, CancelAnswersEmptyText) {
    auto chosen = OpenAnd([](GtkWindow* dialog) {
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return true;
    });
    ASSERT_TRUE(chosen.has_value()) << chosen.error().message;
    EXPECT_EQ(*chosen, "");
}

TEST_F(FileDialogTest, QuittingWithTheDialogOpenReleasesTheCaller) {
    auto chosen = OpenAnd([&](GtkWindow*) {
        main_thread_->Close();
        dialog_.Abandon();
        return true;
    });
    ASSERT_FALSE(chosen.has_value());
    EXPECT_EQ(chosen.error().message, "file dialog closed: the application is quitting");
}

}  // namespace
}  // namespace lumotern::shell
