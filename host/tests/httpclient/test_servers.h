#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace lumotern::httpclient::testing {

// A certificate and its key in files of their own, made by openssl for 127.0.0.1 and removed
// with the object.
class SelfSignedCertificate {
public:
    SelfSignedCertificate();
    ~SelfSignedCertificate();
    SelfSignedCertificate(const SelfSignedCertificate&) = delete;
    SelfSignedCertificate& operator=(const SelfSignedCertificate&) = delete;

    const std::string& certificate_path() const { return certificate_path_; }
    const std::string& key_path() const { return key_path_; }

private:
    std::string directory_;
    std::string certificate_path_;
    std::string key_path_;
};

// A cpp-httplib server on 127.0.0.1 with an ephemeral port, served from its own thread.
class LocalServer {
public:
    explicit LocalServer(const std::function<void(httplib::Server&)>& routes);
    // The same over TLS with the given certificate.
    LocalServer(const std::function<void(httplib::Server&)>& routes, const SelfSignedCertificate& certificate);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int port() const { return port_; }
    std::string Url(std::string_view path) const;

private:
    void Start(const std::function<void(httplib::Server&)>& routes);

    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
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
