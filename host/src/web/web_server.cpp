#include "web/web_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <thread>

#include <fmt/format.h>
#include <httplib.h>

#include "app/interface_files.h"
#include "bridge/dispatch.h"
#include "web/token.h"

namespace lumotern::web {
namespace {

// Calls may wait on a slow HTTP exchange or a busy store; each open connection holds a thread.
constexpr std::size_t kServerThreads = 32;

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

bool IsOwnHost(std::string_view host, int port) {
    const std::string lower = Lowercase(host);
    return lower == fmt::format("127.0.0.1:{}", port) || lower == fmt::format("localhost:{}", port);
}

// Connections idling in keep-alive would hold up shutdown until their timeout. Shutting their
// reading side wakes them at once, while an answer still being written goes out whole.
void EndIdleConnections(int port) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ignored)) {
        int fd = -1;
        const std::string name = entry.path().filename().string();
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc()) continue;
        sockaddr_in local{};
        socklen_t length = sizeof local;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET ||
            ntohs(local.sin_port) != port) {
            continue;
        }
        sockaddr_in peer{};
        length = sizeof peer;
        // The listening socket has no peer; only accepted connections do.
        if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0) ::shutdown(fd, SHUT_RD);
    }
}

void Refuse(httplib::Response& res, int status, std::string_view text) {
    res.status = status;
    res.set_content(std::string(text), "text/plain; charset=utf-8");
}

}  // namespace

WebServer::WebServer(app::App& app, std::string token)
    : app_(app), token_(std::move(token)), server_(std::make_unique<httplib::Server>()) {
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_max_count(100000);
    server_->set_keep_alive_timeout(5);
    // The server takes ownership of the queue it is handed.
    server_->new_task_queue = [] { return std::make_unique<httplib::ThreadPool>(kServerThreads).release(); };
    Route();
}

WebServer::~WebServer() = default;

void WebServer::Route() {
    // Runs on the head alone, before any body is read: a caller without the token must not be
    // able to make the server take in a body of any size.
    server_->set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
        if (!IsOwnHost(req.get_header_value("Host"), port_)) {
            Refuse(res, 403, "forbidden host");
        } else if (req.path == "/bridge" && !TokensEqual(token_, req.get_header_value("X-Lumotern-Token"))) {
            Refuse(res, 401, "missing or wrong token");
        } else {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        // The unread body would otherwise be taken for the next request on this connection.
        res.set_header("Connection", "close");
        return httplib::Server::HandlerResponse::Handled;
    });

    server_->Post("/bridge", [this](const httplib::Request& req, httplib::Response& res) {
        // Moved, not copied: answers can be tens of megabytes.
        res.body = bridge::Dispatch(app_, req.body);
        // With the charset the server does not compress: on loopback, compressing a 20 MB answer
        // costs more than sending it.
        res.set_header("Content-Type", "application/json; charset=utf-8");
        res.set_header("Cache-Control", "no-store");
    });

    server_->Get(R"(/.*)", [](const httplib::Request& req, httplib::Response& res) {
        const auto file = app::FindInterfaceFile(req.path);
        if (!file) {
            Refuse(res, 404, "not found");
            return;
        }
        // Streamed from the executable's own bytes, uncompressed: on loopback, compressing the
        // script bundle for every load took longer than sending it.
        const std::string_view data = file->data;
        res.set_content_provider(data.size(), std::string(file->content_type),
                                 [data](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     return sink.write(data.data() + offset, std::min(length, data.size() - offset));
                                 });
        res.set_header("Cache-Control", "no-cache");
        res.set_header("X-Content-Type-Options", "nosniff");
    });
}

Result<int> WebServer::Bind(int port) {
    const int bound = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                                : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0) return Fail(fmt::format("cannot listen on 127.0.0.1:{}", port));
    port_ = bound;
    return port_;
}

void WebServer::Serve() {
    if (port_ != 0 && !stopping_) server_->listen_after_bind();
    served_ = true;
}

void WebServer::Stop() {
    stopping_ = true;
    // A stop that arrives before the accept loop has begun is lost, so ask until Serve is done.
    while (!served_) {
        server_->stop();
        EndIdleConnections(port_);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace lumotern::web
