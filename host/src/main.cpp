// Desktop entry point: the App in a GTK window.
#include <iostream>
#include <string>
#include <utility>

#include "app/app.h"
#include "bridge/dispatch.h"
#include "bridge/worker_pool.h"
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
    };
}

}  // namespace

int main() {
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
                            .dom_ready = [&app, &pool] {
                                pool.Submit([&app] {
                                    app.WaitForStartup();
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
    }  // the pool has finished every running call before the store closes
    if (!ran) {
        std::cerr << "Error: " << ran.error().message << '\n';
        return 0;
    }
    app.shutdown();
    return 0;
}
