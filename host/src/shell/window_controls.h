#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <optional>
#include <string_view>

#include "support/error.h"

namespace lumotern::shell {

// The window operations the page asks for: toggleMaximise, isMaximised, minimise, quit and
// startDrag. Main thread only. A drag starts from the primary-button press on the web view
// that is still held, so a press released before the page's message arrives moves nothing.
class WindowControls {
public:
    WindowControls(GtkWindow* window, GtkWidget* view, std::function<void()> request_quit);
    ~WindowControls();
    WindowControls(const WindowControls&) = delete;
    WindowControls& operator=(const WindowControls&) = delete;

    // nullopt for operations without an answer, the state for isMaximised.
    Result<std::optional<bool>> Handle(std::string_view op);

private:
    struct Press {
        double x_root = 0;
        double y_root = 0;
        guint32 time = 0;
        bool held = false;
    };

    static gboolean OnButton(GtkWidget*, GdkEventButton* event, gpointer self);
    void StartDrag();

    GtkWindow* window_;
    GtkWidget* view_;
    std::function<void()> request_quit_;
    Press primary_;
    gulong press_signal_ = 0;
    gulong release_signal_ = 0;
};

}  // namespace lumotern::shell
