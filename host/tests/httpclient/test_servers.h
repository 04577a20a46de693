#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace lumotern::httpclient::testing {

// A cpp-httplib server on 127.0.0.1 with an ephemeral port, served from its own thread.
class LocalServer {
public:
    explicit LocalServer(const std::function<void(httplib::Server&)>& routes);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int port() const { return port_; }
    std::string Url(std::string_view path) const;

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// A socket server for exact bytes: reads one request (head and Content-Length body) per
// connection, hands it to the handler together with the socket, then closes the connection.
class RawServer {
public:
    using Handler = std::function<void(int socket, const std::string& request)>;
    explicit RawServer(Handler handler);
    ~RawServer();
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    int port() const { return port_; }
    std::string Url(std::string_view path) const;
    int connections() const { return connections_.load(); }

private:
    void Serve();

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<int> connections_{0};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

void SendAll(int socket, std::string_view bytes);

// A raw server that answers every request with the same bytes.
RawServer::Handler Reply(std::string response);

// A raw server that answers every request with the request it received, as the body.
RawServer::Handler EchoRequest();

// A port on 127.0.0.1 that nothing listens on.
int UnusedPort();

std::string Gzip(std::string_view data);

}  // namespace lumotern::httpclient::testing
