#pragma once

#include <string>
#include <string_view>

#include "support/error.h"

namespace lumotern::app {

struct WindowSize {
    int width = 0;
    int height = 0;
};

struct WindowPosition {
    int x = 0;
    int y = 0;
};

// What the App needs of the window it lives in. The desktop shell implements it with GTK;
// the browser mode passes HeadlessShell. The window methods are called from domReady and
// beforeClose, on whatever thread the shell calls those from; OpenFileDialog is called from a
// bridge worker thread and must block until the user has chosen.
class WindowShell {
public:
    virtual ~WindowShell() = default;

    virtual void SetTitle(std::string_view title) = 0;
    virtual void SetSize(int width, int height) = 0;
    virtual void SetPosition(int x, int y) = 0;
    virtual WindowSize GetSize() = 0;
    virtual WindowPosition GetPosition() = 0;
    virtual void Show() = 0;

    // Absolute path of one existing file, or "" when the user cancels.
    virtual Result<std::string> OpenFileDialog() = 0;
};

// No window at all: the browser is the shell.
class HeadlessShell final : public WindowShell {
public:
    void SetTitle(std::string_view) override {}
    void SetSize(int, int) override {}
    void SetPosition(int, int) override {}
    WindowSize GetSize() override { return {}; }
    WindowPosition GetPosition() override { return {}; }
    void Show() override {}
    Result<std::string> OpenFileDialog() override { return Fail("file dialog is not available in the browser"); }
};

}  // namespace lumotern::app
