// Browser mode: the same App, store, engine and interface, with a browser as the shell.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include <fmt/core.h>

#include "app/app.h"
#include "app/window_shell.h"
#include "web/port_option.h"
#include "web/token.h"
#include "web/web_server.h"

namespace {

using namespace lumotern;

// Blocks SIGINT and SIGTERM in every thread made after this, so one thread can wait for them.
// A start with them ignored (a background job of a script) would discard them unseen.
sigset_t BlockStopSignals() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

int Fatal(std::string_view message) {
    std::cerr << "Error: " << message << std::endl;
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const sigset_t stop_signals = BlockStopSignals();

    auto port = web::ParsePortOption(argc, argv);
    if (!port) return Fatal(port.error().message);
    auto token = web::ResolveToken();
    if (!token) return Fatal(token.error().message);

    app::HeadlessShell shell;
    app::App app(shell);
    app.startup();

    web::WebServer server(app, *token);
    auto bound = server.Bind(*port);
    if (!bound) {
        app.shutdown();
        return Fatal(bound.error().message);
    }

    std::jthread signal_waiter([&app, &server, &stop_signals](std::stop_token stop) {
        const timespec tick{0, 200'000'000};
        while (!stop.stop_requested()) {
            if (sigtimedwait(&stop_signals, nullptr, &tick) > 0) {
                // The server waits for the calls it is serving; sends in flight end at once.
                app.abortExchanges();
                server.Stop();
                return;
            }
        }
    });

    // Tools wait for this line, so it comes once the store is ready for calls.
    app.WaitForStartup();
    std::cout << fmt::format("Lumotern is running at http://127.0.0.1:{}/#token={}", *bound, *token) << std::endl;

    server.Serve();
    signal_waiter.request_stop();
    signal_waiter.join();
    app.shutdown();
    return 0;
}
