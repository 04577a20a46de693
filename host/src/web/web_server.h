#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "app/app.h"
#include "support/error.h"

namespace httplib {
class Server;
}

namespace lumotern::web {

// The browser mode's HTTP side on 127.0.0.1: the embedded interface without a token, and
// POST /bridge with the X-Lumotern-Token header. A Host other than 127.0.0.1:PORT or
// localhost:PORT is refused, so a page on another site cannot reach us through DNS rebinding.
class WebServer {
public:
    WebServer(app::App& app, std::string token);
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and yields the bound port.
    Result<int> Bind(int port);
    // Serves until Stop; returns at once when Bind did not succeed.
    void Serve();
    // Safe from any thread, also before Serve has begun; returns once Serve has returned, so
    // Serve must be called.
    void Stop();

private:
    void Route();

    app::App& app_;
    std::string token_;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> served_{false};
    std::unique_ptr<httplib::Server> server_;
};

}  // namespace lumotern::web
