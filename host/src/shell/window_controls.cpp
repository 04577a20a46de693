/*
 * Carries out the window operations the page names and lets the page start a window drag. The
 * constructor hooks the web view's button press and release signals, so OnButton keeps the latest
 * primary-button press and whether it is still held. Handle maps each operation name to a GTK
 * window call. For startDrag, it passes the recorded press to GTK only while the button is held.
 * The destructor disconnects both handlers because each carries this object as its user data.
 */
#include "shell/window_controls.h"

#include <string>
#include <utility>

namespace lumotern::shell {

WindowControls::WindowControls(GtkWindow* window, GtkWidget* view, std::function<void()> request_quit)
    : window_(window), view_(view), request_quit_(std::move(request_quit)) {
    // Connected before WebKit's own handlers run; returning FALSE lets the page see every press.
    press_signal_ = g_signal_connect(view_, "button-press-event", G_CALLBACK(OnButton), this);
    release_signal_ = g_signal_connect(view_, "button-release-event", G_CALLBACK(OnButton), this);
}

WindowControls::~WindowControls() {
    g_signal_handler_disconnect(view_, press_signal_);
    g_signal_handler_disconnect(view_, release_signal_);
}

gboolean WindowControls::OnButton(GtkWidget*, GdkEventButton* event, gpointer data) {
    auto* self = static_cast<WindowControls*>(data);
    if (event->button != GDK_BUTTON_PRIMARY) return FALSE;
    if (event->type == GDK_BUTTON_PRESS) {
        // The root coordinates and the event time are what gtk_window_begin_move_drag needs to
        // start moving from the press point.
        self->primary_ = Press{event->x_root, event->y_root, event->time, true};
    } else if (event->type == GDK_BUTTON_RELEASE) {
        self->primary_.held = false;
    }
    return FALSE;
}

void WindowControls::StartDrag() {
    if (!primary_.held) return;
    // Cleared first, so a second startDrag for the same press does nothing.
    primary_.held = false;
    gtk_window_begin_move_drag(window_, GDK_BUTTON_PRIMARY, static_cast<gint>(primary_.x_root),
                               static_cast<gint>(primary_.y_root), primary_.time);
}

Result<std::optional<bool>> WindowControls::Handle(std::string_view op) {
    if (op == "isMaximised") return std::optional<bool>(gtk_window_is_maximized(window_) != FALSE);
    if (op == "toggleMaximise") {
        if (gtk_window_is_maximized(window_)) {
            gtk_window_unmaximize(window_);
        } else {
            gtk_window_maximize(window_);
        }
    } else if (op == "minimise") {
        gtk_window_iconify(window_);
    } else if (op == "quit") {
        request_quit_();
    } else if (op == "startDrag") {
        StartDrag();
    } else {
        return Fail("unknown window operation: " + std::string(op));
    }
    return std::optional<bool>();
}

}  // namespace lumotern::shell
