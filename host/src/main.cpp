// Desktop entry point: the App in a GTK window.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <variant>

#include "app/app.h"
#include "bridge/dispatch.h"
#include "bridge/worker_pool.h"
#include "shell/gpu_device.h"
#include "shell/graphics_environment.h"
#include "shell/gtk_shell.h"

namespace {

lumotern::shell::WindowOptions MainWindowOptions() {
    return {
        .title = "Lumotern",
        .width = 1280,
        .height = 720,
        .min_width = 960,
        .min_height = 640,
        .background = {16, 17, 21, 255},
        .light_background = {245, 243, 239, 255},
    };
}

// The stored theme setting, or "" when there is none (or no store).
std::string StoredTheme(const lumotern::app::App& app) {
    auto rows = app.DBSelect("SELECT value FROM settings WHERE key = 'theme'", {});
    if (!rows || rows->empty()) return "";
    auto value = rows->front().find("value");
    if (value == rows->front().end()) return "";
    const auto* text = std::get_if<std::string>(&value->second);
    return text != nullptr ? *text : "";
}

}  // namespace

int main() {
    // Before any thread starts: the variables are read by GTK and by WebKit's processes.
    lumotern::shell::SkipGraphicsProbes(lumotern::shell::HasGpuDevice());
    lumotern::shell::GtkShell shell;
    lumotern::app::App app(shell);
    lumotern::Status ran;
    {
        lumotern::bridge::WorkerPool pool;
        ran = shell.Run(MainWindowOptions(),
                        {
                            .startup = [&app] { app.startup(); },
                            // Off the main thread: bounds are read only once the store is open,
                            // and a slow store never freezes the window.
                            .dom_ready = [&app, &pool, &shell] {
                                pool.Submit([&app, &shell] {
                                    app.WaitForStartup();
                                    shell.PaintTheme(StoredTheme(app));
                                    app.domReady();
                                });
                            },
                            .before_close = [&app] { return app.beforeClose(); },
                            .call = [&app, &pool](std::string message, std::function<void(std::string)> answer) {
                                pool.Submit([&app, message = std::move(message), answer = std::move(answer)] {
                                    answer(lumotern::bridge::Dispatch(app, message));
                                });
                            },
                        });
        // A send waiting on a slow server would otherwise hold the quit for up to its time limit.
        app.abortExchanges();
    }  // the pool has finished every running call before the store closes
    if (!ran) {
        std::cerr << "Error: " << ran.error().message << '\n';
        return 0;
    }
    app.shutdown();
    // Everything of ours is closed and written. The exit handlers of the libraries the web view
    // loaded (graphics drivers, their compiler) would keep the process alive another 50 to 150 ms.
    std::fflush(nullptr);
    std::_Exit(0);
}
