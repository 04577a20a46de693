#include "shell/gtk_shell.h"

#include <fmt/core.h>

#include <iostream>
#include <string>
#include <utility>

#include "shell/interface_scheme.h"
#include "shell/interface_view.h"
#include "shell/start_theme.h"

namespace lumotern::shell {
namespace {

// A page that never reports its first content (an error before it could) is shown anyway.
constexpr guint kSilentPageMs = 1500;
// After a maximise, restore or minimise the window manager may still be moving the window.
constexpr guint kStateSettleMs = 60;
// A click often opens something under a pointer that stays put, such as a dialog over the button;
// looking again before GTK's tooltip delay (500 ms) keeps the button's tooltip off the dialog.
constexpr guint kClickSettleMs = 400;
// A crash of the page this soon after the last reload counts as the page failing at start.
constexpr gint64 kReloadAgainAfterUs = 10 * G_USEC_PER_SEC;

void PaintBackground(GtkCssProvider* css, const Rgba& colour) {
    std::string rule = fmt::format("window {{ background-color: rgba({}, {}, {}, {:.3f}); }}", colour.red,
                                   colour.green, colour.blue, colour.alpha / 255.0);
    gtk_css_provider_load_from_data(css, rule.c_str(), -1, nullptr);
}

GdkRGBA ToGdk(const Rgba& colour) {
    return {colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0};
}

std::string DisplayName() {
    const char* name = gdk_get_display_arg_name();
    if (name == nullptr) name = g_getenv("DISPLAY");
    return name != nullptr ? name : "";
}

}  // namespace

GtkShell::GtkShell() : main_thread_(MainThread::Create()) {}

GtkShell::~GtkShell() = default;

Status GtkShell::Run(const WindowOptions& options, ShellHooks hooks) {
    g_set_prgname("lumotern");
    if (!gtk_init_check(nullptr, nullptr)) {
        const std::string display = DisplayName();
        return Fail(display.empty() ? "cannot open display" : "cannot open display: " + display);
    }
    g_set_application_name(options.title.c_str());
    hooks_ = std::move(hooks);

    WebKitWebContext* context = webkit_web_context_get_default();
    RegisterInterfaceScheme(context);
    // One local page: nothing to gain from keeping other pages' resources around.
    webkit_web_context_set_cache_model(context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    webkit_web_context_set_spell_checking_enabled(context, FALSE);

    CreateWindow(options);
    hooks_.startup();
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view_), kInterfaceUri);
    gtk_main();

    // Nothing more runs on the main thread: waiting workers are released, then the window goes.
    main_thread_->Close();
    if (silent_timer_ != 0) g_source_remove(silent_timer_);
    silent_timer_ = 0;
    if (pointer_timer_ != 0) g_source_remove(pointer_timer_);
    pointer_timer_ = 0;
    file_dialog_->Abandon();
    download_saver_.reset();
    bridge_.reset();
    controls_.reset();
    window_.reset();
    stage_.reset();
    view_ = nullptr;
    if (closer_.joinable()) closer_.join();
    return {};
}

void GtkShell::CreateWindow(const WindowOptions& options) {
    window_.reset(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    GtkWindow* window = GTK_WINDOW(window_.get());
    gtk_window_set_title(window, options.title.c_str());
    gtk_window_set_default_size(window, options.width, options.height);
    GdkGeometry minimum{};
    minimum.min_width = options.min_width;
    minimum.min_height = options.min_height;
    gtk_window_set_geometry_hints(window, nullptr, &minimum, GDK_HINT_MIN_SIZE);
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    dark_background_ = options.background;
    light_background_ = options.light_background;
    window_css_.reset(gtk_css_provider_new());
    PaintBackground(window_css_.get(), options.background);
    gtk_style_context_add_provider(gtk_widget_get_style_context(window_.get()), GTK_STYLE_PROVIDER(window_css_.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_signal_connect(window_.get(), "delete-event", G_CALLBACK(OnDeleteEvent), this);
    g_signal_connect(window_.get(), "window-state-event", G_CALLBACK(OnWindowState), this);

    stage_.reset(gtk_offscreen_window_new());
    gtk_window_set_default_size(GTK_WINDOW(stage_.get()), options.width, options.height);
    content_.reset(webkit_user_content_manager_new());
    view_ = CreateInterfaceView(content_.get(), options.background);
    gtk_container_add(GTK_CONTAINER(stage_.get()), view_);
    gtk_widget_show(view_);
    gtk_widget_show(stage_.get());
    g_signal_connect(view_, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(OnPageProcessEnded), this);
    g_signal_connect(view_, "button-release-event", G_CALLBACK(OnViewButtonReleased), this);

    controls_ = std::make_unique<WindowControls>(window, view_, [this] { RequestQuit(); });
    bridge_ = std::make_unique<ScriptBridge>(
        content_.get(), main_thread_, hooks_.call, [this](std::string_view op) -> Result<std::optional<bool>> {
            if (op != "contentShown") return controls_->Handle(op);
            PageReady();
            return std::optional<bool>();
        });
    file_dialog_ = std::make_unique<FileDialog>(window, main_thread_);
    download_saver_ = std::make_unique<DownloadSaver>(webkit_web_context_get_default(), window);
}

void GtkShell::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    if (event == WEBKIT_LOAD_STARTED) {
        self->page_ready_ = false;
    } else if (event == WEBKIT_LOAD_FINISHED && !self->page_ready_ && self->silent_timer_ == 0) {
        self->silent_timer_ = g_timeout_add(kSilentPageMs, OnPageSilent, self);
    }
}

// A crashed page process would leave an empty window; loading the interface again brings it back.
// A page that brings its process down again as it starts would be reloaded forever, so a second
// crash soon after a reload ends the application instead.
void GtkShell::OnPageProcessEnded(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer data) {
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;
    auto* self = static_cast<GtkShell*>(data);
    const gint64 now = g_get_monotonic_time();
    if (self->reloaded_at_us_ != 0 && now - self->reloaded_at_us_ < kReloadAgainAfterUs) {
        std::cerr << "Error: the interface stopped again right after a reload; quitting\n";
        self->RequestQuit();
        return;
    }
    self->reloaded_at_us_ = now;
    webkit_web_view_load_uri(view, kInterfaceUri);
}

gboolean GtkShell::OnPageSilent(gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    self->silent_timer_ = 0;
    self->PageReady();
    return G_SOURCE_REMOVE;
}

// The page has drawn its first content: dom_ready restores the bounds and shows the window.
void GtkShell::PageReady() {
    if (silent_timer_ != 0) g_source_remove(silent_timer_);
    silent_timer_ = 0;
    if (page_ready_) return;
    page_ready_ = true;
    hooks_.dom_ready();
}

gboolean GtkShell::OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
    constexpr auto kMoves = GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_ICONIFIED | GDK_WINDOW_STATE_FULLSCREEN;
    if ((event->changed_mask & kMoves) != 0) static_cast<GtkShell*>(data)->FollowPointerAfter(kStateSettleMs);
    return FALSE;
}

gboolean GtkShell::OnViewButtonReleased(GtkWidget*, GdkEventButton*, gpointer data) {
    static_cast<GtkShell*>(data)->FollowPointerAfter(kClickSettleMs);
    return FALSE;  // the page still gets the release
}

void GtkShell::FollowPointerAfter(guint delay_ms) {
    if (pointer_timer_ != 0) g_source_remove(pointer_timer_);
    pointer_timer_ = g_timeout_add(delay_ms, OnFollowPointerDue, this);
}

gboolean GtkShell::OnFollowPointerDue(gpointer data) {
    auto* self = static_cast<GtkShell*>(data);
    self->pointer_timer_ = 0;
    self->FollowPointer();
    return G_SOURCE_REMOVE;
}

// The window or the page moved under a pointer that did not: without a motion the page keeps the
// hover state and tooltip of where the pointer was. Tell the view where the pointer really is now.
void GtkShell::FollowPointer() {
    GdkWindow* surface = view_ != nullptr ? gtk_widget_get_window(view_) : nullptr;
    if (surface == nullptr || !gtk_widget_get_mapped(view_)) return;
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(surface));
    GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
    if (pointer == nullptr) return;
    double x = 0, y = 0;
    GdkModifierType mask{};
    gdk_window_get_device_position_double(surface, pointer, &x, &y, &mask);
    double root_x = 0, root_y = 0;
    gdk_device_get_position_double(pointer, nullptr, &root_x, &root_y);
    const bool inside = x >= 0 && y >= 0 && x < gdk_window_get_width(surface) && y < gdk_window_get_height(surface);

    GdkEvent* event = gdk_event_new(inside ? GDK_MOTION_NOTIFY : GDK_LEAVE_NOTIFY);
    if (inside) {
        event->motion.window = GDK_WINDOW(g_object_ref(surface));
        event->motion.send_event = TRUE;
        event->motion.time = GDK_CURRENT_TIME;
        event->motion.x = x;
        event->motion.y = y;
        event->motion.x_root = root_x;
        event->motion.y_root = root_y;
        event->motion.state = mask;
    } else {
        event->crossing.window = GDK_WINDOW(g_object_ref(surface));
        event->crossing.send_event = TRUE;
        event->crossing.time = GDK_CURRENT_TIME;
        event->crossing.x = x;
        event->crossing.y = y;
        event->crossing.x_root = root_x;
        event->crossing.y_root = root_y;
        event->crossing.mode = GDK_CROSSING_NORMAL;
        event->crossing.detail = GDK_NOTIFY_ANCESTOR;
        event->crossing.state = mask;
    }
    gdk_event_set_device(event, pointer);
    gtk_widget_event(view_, event);
    gdk_event_free(event);
    if (!inside) gtk_widget_set_tooltip_text(view_, nullptr);
    gtk_widget_trigger_tooltip_query(view_);
}

void GtkShell::MoveViewIntoWindow() {
    if (!stage_) return;
    GObjectPtr<GtkWidget> view(GTK_WIDGET(g_object_ref(view_)));
    gtk_container_remove(GTK_CONTAINER(stage_.get()), view_);
    gtk_container_add(GTK_CONTAINER(window_.get()), view_);
    stage_.reset();
    gtk_widget_grab_focus(view_);
}

gboolean GtkShell::OnDeleteEvent(GtkWidget*, GdkEvent*, gpointer data) {
    static_cast<GtkShell*>(data)->RequestQuit();
    return TRUE;  // the window stays until before_close has run
}

// Every quit path comes here. before_close runs on a thread of its own so that it can read
// the window through the main loop; the loop ends once it has agreed.
void GtkShell::RequestQuit() {
    if (quitting_) return;
    quitting_ = true;
    // The window goes at once; before_close reads the bounds it had at this moment.
    GtkWindow* window = GTK_WINDOW(window_.get());
    Bounds bounds;
    gtk_window_get_size(window, &bounds.size.width, &bounds.size.height);
    gtk_window_get_position(window, &bounds.position.x, &bounds.position.y);
    const bool was_visible = gtk_widget_get_visible(window_.get());
    closing_bounds_ = bounds;
    gtk_widget_hide(window_.get());
    if (closer_.joinable()) closer_.join();
    closer_ = std::jthread([this, was_visible] {
        const bool veto = hooks_.before_close();
        main_thread_->Post([this, veto, was_visible] {
            if (veto) {
                quitting_ = false;
                closing_bounds_.reset();
                if (was_visible) gtk_widget_show(window_.get());
            } else {
                gtk_main_quit();
            }
        });
    });
}

void GtkShell::SetTitle(std::string_view title) {
    main_thread_->Call([this, text = std::string(title)] {
        if (window_) gtk_window_set_title(GTK_WINDOW(window_.get()), text.c_str());
        return true;
    });
}

void GtkShell::SetSize(int width, int height) {
    main_thread_->Call([this, width, height] {
        if (window_) gtk_window_resize(GTK_WINDOW(window_.get()), width, height);
        if (stage_) gtk_window_resize(GTK_WINDOW(stage_.get()), width, height);
        return true;
    });
}

void GtkShell::SetPosition(int x, int y) {
    main_thread_->Call([this, x, y] {
        if (window_) gtk_window_move(GTK_WINDOW(window_.get()), x, y);
        return true;
    });
}

app::WindowSize GtkShell::GetSize() {
    auto size = main_thread_->Call([this] {
        app::WindowSize size;
        if (closing_bounds_) return closing_bounds_->size;
        if (window_) gtk_window_get_size(GTK_WINDOW(window_.get()), &size.width, &size.height);
        return size;
    });
    return size.value_or(app::WindowSize{});
}

app::WindowPosition GtkShell::GetPosition() {
    auto position = main_thread_->Call([this] {
        app::WindowPosition position;
        if (closing_bounds_) return closing_bounds_->position;
        if (window_) gtk_window_get_position(GTK_WINDOW(window_.get()), &position.x, &position.y);
        return position;
    });
    return position.value_or(app::WindowPosition{});
}

void GtkShell::Show() {
    main_thread_->Call([this] {
        if (!window_) return false;
        MoveViewIntoWindow();
        gtk_window_present(GTK_WINDOW(window_.get()));
        return true;
    });
}

void GtkShell::PaintTheme(std::string_view stored_theme) {
    main_thread_->Call([this, theme = std::string(stored_theme)] {
        if (!window_) return false;
        const Rgba& colour = StartsDark(theme, DesktopPrefersDark()) ? dark_background_ : light_background_;
        PaintBackground(window_css_.get(), colour);
        const GdkRGBA gdk_colour = ToGdk(colour);
        webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(view_), &gdk_colour);
        // The display server fills the window with this before GTK has drawn anything in it.
        gtk_widget_realize(window_.get());
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        gdk_window_set_background_rgba(gtk_widget_get_window(window_.get()), &gdk_colour);
        G_GNUC_END_IGNORE_DEPRECATIONS
        return true;
    });
}

Result<std::string> GtkShell::OpenFileDialog() {
    if (!file_dialog_) return Fail("the window is not open");
    return file_dialog_->Open();
}

}  // namespace lumotern::shell
