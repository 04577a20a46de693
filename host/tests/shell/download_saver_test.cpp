// Needs a display, so it is not part of CTest: the desktop smoke test runs it under Xvfb.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "shell/download_saver.h"
#include "shell/glib_ptr.h"
#include "shell/interface_scheme.h"
#include "interface_scheme_once.h"
#include "shell/interface_view.h"
#include "visible_chooser.h"

namespace lumotern::shell {
namespace {

// Records what one download came to: the name the save dialog first proposed, and whether WebKit
// reported it failed. finished is derived as the opposite of failed after the loop ends.
struct Outcome {
    std::string suggested_name;
    bool finished = false;
    bool failed = false;
};

class DownloadSaverTest : public ::testing::Test {
protected:
    // gtk_init_check returns false when no display can be opened.
    static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display"; }

    // Downloads a small text; while the save dialog shows, user() acts on it on each tick until
    // it reports done. Runs until the download has ended.
    Outcome Download(std::function<bool(GtkWindow* dialog)> user) {
        GObjectPtr<WebKitDownload> download;
        return DownloadStartedBy(
            [&] { download.reset(webkit_web_context_download_uri(context_, "data:text/plain,saved%20bytes")); },
            std::move(user));
    }

    // As Download, for whatever download start() sets off in this context.
    Outcome DownloadStartedBy(const std::function<void()>& start, std::function<bool(GtkWindow* dialog)> user) {
        // Lives on this stack frame and is reached from the signal and timeout callbacks through
        // its address, so those callbacks must be gone before the function returns.
        struct Run {
            std::function<bool(GtkWindow*)> user;
            Outcome outcome;
            bool answered = false;
            int ticks = 0;
        } run{std::move(user), {}};
        // Unary plus turns the captureless lambdas into plain function pointers, which G_CALLBACK
        // needs.
        gulong started = g_signal_connect(
            context_, "download-started", G_CALLBACK(+[](WebKitWebContext*, WebKitDownload* download, gpointer data) {
                // WebKit emits finished after failed as well, so quitting here ends the loop for
                // either outcome.
                auto end = +[](WebKitDownload*, gpointer) { gtk_main_quit(); };
                g_signal_connect(download, "finished", G_CALLBACK(end), nullptr);
                g_signal_connect(download, "failed", G_CALLBACK(+[](WebKitDownload*, GError*, gpointer data) {
                                     static_cast<Run*>(data)->outcome.failed = true;
                                 }),
                                 data);
            }),
            &run);
        start();
        // Polls every 20 ms. After 500 ticks, about ten seconds, the test fails and the loop is
        // quit instead of hanging.
        guint source = g_timeout_add(
            20,
            [](gpointer data) -> gboolean {
                auto* run = static_cast<Run*>(data);
                if (++run->ticks > 500) {
                    ADD_FAILURE() << "the save dialog was not answered";
                    gtk_main_quit();
                } else if (GtkWindow* dialog = run->answered ? nullptr : FindVisibleChooser("Save File")) {
                    // Only the first proposal is kept, before user() overwrites the name field.
                    if (run->outcome.suggested_name.empty()) {
                        GCharPtr name(gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(dialog)));
                        run->outcome.suggested_name = name ? name.get() : "";
                    }
                    run->answered = run->user(dialog);
                }
                return G_SOURCE_CONTINUE;
            },
            &run);
        gtk_main();
        // The timeout always continues, so it has to be removed here. Disconnecting the started
        // handler keeps later downloads in the shared default context from writing into this ended
        // Run.
        g_source_remove(source);
        g_signal_handler_disconnect(context_, started);
        run.outcome.finished = !run.outcome.failed;
        return run.outcome;
    }

    // Picks the folder and the name in the dialog, then accepts once the chooser has taken them.
    std::function<bool(GtkWindow*)> ChooseFile(const std::filesystem::path& target) {
        // Shared, so every copy of the returned function sees one flag and the folder and name are
        // set on the first call only.
        auto named = std::make_shared<bool>(false);
        return [target, named](GtkWindow* dialog) {
            auto* chooser = GTK_FILE_CHOOSER(dialog);
            if (!*named) {
                *named = true;
                gtk_file_chooser_set_current_folder(chooser, target.parent_path().c_str());
                gtk_file_chooser_set_current_name(chooser, target.filename().c_str());
                // Accepting the file name here lets an existing file be replaced without a second
                // question.
                g_signal_connect(dialog, "confirm-overwrite", G_CALLBACK(+[](GtkFileChooser*, gpointer) {
                                     return GTK_FILE_CHOOSER_CONFIRMATION_ACCEPT_FILENAME;
                                 }),
                                 nullptr);
            }
            // The folder changes once it has loaded; only then is the name taken from it.
            GCharPtr current(gtk_file_chooser_get_filename(chooser));
            // Returning false makes the timeout call again on the next tick, until the chooser
            // reports the full target path.
            if (!current || target != current.get()) return false;
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
            return true;
        };
    }

    std::filesystem::path folder_ = std::filesystem::temp_directory_path() / "lumotern-download-saver-test";
    WebKitWebContext* context_ = webkit_web_context_get_default();
    GtkWidget* parent_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Declared after context_ and parent_, because members are built in declaration order and the
    // saver takes both.
    DownloadSaver saver_{context_, GTK_WINDOW(parent_)};

    void SetUp() override {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
};

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The target already holds other text, so matching contents prove that the download replaced it.
TEST_F(DownloadSaverTest, WritesWhereTheUserChose) {
    const auto target = folder_ / "chosen.txt";
    std::ofstream(target) << "older contents";  // the dialog itself asks before replacing
    auto outcome = Download(ChooseFile(target));
    EXPECT_TRUE(outcome.finished);
    EXPECT_FALSE(outcome.suggested_name.empty());
    EXPECT_EQ(Contents(target), "saved bytes");
}

// The response viewer's "Save file": a link with a download attribute to bytes the page holds
// as a blob, in the interface's own view and scheme.
TEST_F(DownloadSaverTest, APageLinkToABlobIsSavedUnderTheNameItProposes) {
    RegisterInterfaceSchemeOnce();
    GObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
    // g_object_ref_sink takes the floating reference, so GObjectPtr owns the view.
    GObjectPtr<GtkWidget> view(GTK_WIDGET(g_object_ref_sink(CreateInterfaceView(content.get(), {16, 17, 21, 255}))));
    constexpr const char* kPage = R"(<!doctype html><body><script>
        const bytes = new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x00, 0xff, 0x0a, 0x0d]);
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([bytes], { type: 'image/png' }));
        link.download = 'response.png';
        link.textContent = 'Save file';
        document.body.append(link);
        link.click();
    </script></body>)";
    const auto target = folder_ / "saved.png";
    // Loading under kInterfaceUri puts the page in the interface's scheme, where the script's
    // click starts the blob download.
    auto outcome = DownloadStartedBy([&] { webkit_web_view_load_html(WEBKIT_WEB_VIEW(view.get()), kPage, kInterfaceUri); },
                                     ChooseFile(target));
    EXPECT_TRUE(outcome.finished);
    EXPECT_EQ(outcome.suggested_name, "response.png");
    // The length is given explicitly because the expected bytes contain a zero byte, which would
    // otherwise end the literal.
    EXPECT_EQ(Contents(target), std::string("\x89PNG\x00\xff\n\r", 8));
    gtk_widget_destroy(view.get());
}

TEST_F(DownloadSaverTest, CancelWritesNothing) {
    auto outcome = Download([](GtkWindow* dialog) {
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return true;
    });
    // Cancelling must end the download as failed and leave the fresh folder empty.
    EXPECT_TRUE(outcome.failed);
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

}  // namespace
}  // namespace lumotern::shell
