#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <memory>
#include <optional>
#include <thread>

#include "app/window_shell.h"
#include "shell/download_saver.h"
#include "shell/file_dialog.h"
#include "shell/glib_ptr.h"
#include "shell/main_thread.h"
#include "shell/script_bridge.h"
#include "shell/shell_options.h"
#include "shell/window_controls.h"
#include "support/error.h"

namespace lumotern::shell {

// The desktop window: a frameless GTK window whose whole surface is a web view showing the
// embedded interface. Window methods may be called from any thread; they run on the main thread.
class GtkShell final : public app::WindowShell {
public:
    // Construct on the thread that will call Run.
    GtkShell();
    ~GtkShell() override;
    GtkShell(const GtkShell&) = delete;
    GtkShell& operator=(const GtkShell&) = delete;

    // Creates the hidden window, starts the page and runs the main loop until a quit has passed
    // before_close. Fails without running when there is no display to open.
    Status Run(const WindowOptions& options, ShellHooks hooks);

    void SetTitle(std::string_view title) override;
    void SetSize(int width, int height) override;
    void SetPosition(int x, int y) override;
    app::WindowSize GetSize() override;
    app::WindowPosition GetPosition() override;
    void Show() override;
    Result<std::string> OpenFileDialog() override;

    // Paints the window behind the page in the colour of the theme the page will use, from the
    // stored theme setting; call before Show.
    void PaintTheme(std::string_view stored_theme);

private:
    struct WidgetDestroy {
        void operator()(GtkWidget* widget) const { gtk_widget_destroy(widget); }
    };

    void CreateWindow(const WindowOptions& options);
    void RequestQuit();
    void PageReady();
    void MoveViewIntoWindow();
    static gboolean OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer self);
    static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self);
    static gboolean OnPageSilent(gpointer self);
    static void OnPageProcessEnded(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self);
    static gboolean OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self);
    static gboolean OnViewButtonReleased(GtkWidget*, GdkEventButton*, gpointer self);
    static gboolean OnFollowPointerDue(gpointer self);
    void FollowPointerAfter(guint delay_ms);
    void FollowPointer();

    std::shared_ptr<MainThread> main_thread_;
    ShellHooks hooks_;
    std::unique_ptr<GtkWidget, WidgetDestroy> window_;
    // While the window is hidden the page lives in this off-screen window, where it is visible to
    // itself and so draws; Show moves it into the real window already drawn.
    std::unique_ptr<GtkWidget, WidgetDestroy> stage_;
    GtkWidget* view_ = nullptr;  // owned by stage_, later by window_
    GObjectPtr<GtkCssProvider> window_css_;
    Rgba dark_background_;
    Rgba light_background_;
    bool page_ready_ = false;  // reported for the current load
    gint64 reloaded_at_us_ = 0;  // monotonic time of the last reload after a crash of the page
    guint silent_timer_ = 0;
    guint pointer_timer_ = 0;
    GObjectPtr<WebKitUserContentManager> content_;
    std::unique_ptr<WindowControls> controls_;
    std::unique_ptr<ScriptBridge> bridge_;
    std::unique_ptr<FileDialog> file_dialog_;
    std::unique_ptr<DownloadSaver> download_saver_;
    struct Bounds {
        app::WindowSize size;
        app::WindowPosition position;
    };
    bool quitting_ = false;
    std::optional<Bounds> closing_bounds_;  // the hidden window's bounds while a quit runs
    std::jthread closer_;
};

}  // namespace lumotern::shell
