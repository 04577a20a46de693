/*
 * Provides loopback servers and helpers for HTTP client tests. LocalServer wraps a cpp-httplib
 * server, plain or over TLS with a SelfSignedCertificate's files, and runs its blocking listen
 * loop on a thread that starts only after routes are installed and a port is bound. RawServer owns
 * a listening socket and a thread that accepts connections one after another. For each connection
 * it reads one request with ReadRequest and passes the socket and the bytes to a Handler such as
 * Reply or EchoRequest. Both destructors stop the loop before joining the thread.
 */
#include "httpclient/test_servers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <stdexcept>

namespace lumotern::httpclient::testing {
namespace {

// Binds to port 0 so the kernel picks a free port, then reads it back through getsockname into
// port; the caller owns the returned descriptor.
int ListenOnLoopback(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        throw std::runtime_error("cannot listen on 127.0.0.1");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// Lowers a copy so the match ignores case; the leading CRLF keeps a header like X-Content-Length
// from matching. The 17 skipped characters are exactly that prefix, and stoul skips the space
// after it, so "Content-Length: 5" gives 5. A missing header means no body.
std::size_t ContentLength(const std::string& head) {
    std::string lower(head);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    return std::stoul(lower.substr(at + 17));
}

// Reads until the head and its announced body are in: with the head ending at offset 100 and
// Content-Length 20, wanted is 100 + 4 + 20 = 124 bytes. If the peer closes or recv fails first,
// whatever has arrived is returned.
std::string ReadRequest(int fd) {
    std::string request;
    char buffer[65536];
    std::size_t head_end = std::string::npos;
    std::size_t wanted = 0;
    for (;;) {
        if (head_end == std::string::npos) {
            head_end = request.find("\r\n\r\n");
            if (head_end != std::string::npos) wanted = head_end + 4 + ContentLength(request.substr(0, head_end));
        }
        if (head_end != std::string::npos && request.size() >= wanted) return request;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return request;
        request.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

SelfSignedCertificate::SelfSignedCertificate() {
    char pattern[] = "/tmp/lumotern-tls-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a directory for the certificate");
    directory_ = pattern;
    certificate_path_ = directory_ + "/certificate.pem";
    key_path_ = directory_ + "/key.pem";
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout " + key_path_ + " -out " + certificate_path_ + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
}

// Removes the files before the directory, because rmdir only removes an empty one.
SelfSignedCertificate::~SelfSignedCertificate() {
    ::unlink(certificate_path_.c_str());
    ::unlink(key_path_.c_str());
    ::rmdir(directory_.c_str());
}

LocalServer::LocalServer(const std::function<void(httplib::Server&)>& routes)
    : server_(std::make_unique<httplib::Server>()), scheme_("http") {
    Start(routes);
}

LocalServer::LocalServer(const std::function<void(httplib::Server&)>& routes, const SelfSignedCertificate& certificate)
    : server_(std::make_unique<httplib::SSLServer>(certificate.certificate_path().c_str(), certificate.key_path().c_str())),
      scheme_("https") {
    if (!server_->is_valid()) throw std::runtime_error("the TLS test server rejected its certificate");
    Start(routes);
}

void LocalServer::Start(const std::function<void(httplib::Server&)>& routes) {
    server_->set_tcp_nodelay(true);
    routes(*server_);
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind the test server");
    // Returns only once the server reports running, so the destructor's stop() meets a running
    // loop.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
}

LocalServer::~LocalServer() {
    server_->stop();
    thread_.join();
}

std::string LocalServer::Url(std::string_view path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

RawServer::RawServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ListenOnLoopback(port_);
    thread_ = std::thread([this] { Serve(); });
}

RawServer::~RawServer() {
    // stopping_ is set before the listener is shut down, so Serve exits when accept4 fails or
    // hands over a late connection. The listener is closed only after the join, once Serve no
    // longer uses it.
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
}

void RawServer::Serve() {
    for (;;) {
        // Connections are served one at a time on this thread, and others wait in the backlog of
        // 16.
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) return;
        if (stopping_) {
            ::close(fd);
            return;
        }
        // Counted before reading, so a connection that sends nothing still shows in connections().
        ++connections_;
        const std::string request = ReadRequest(fd);
        handler_(fd, request);
        ::shutdown(fd, SHUT_WR);
        ::close(fd);
    }
}

std::string RawServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// Loops because send may take only part of the bytes. MSG_NOSIGNAL turns a write to a closed peer
// into an error instead of SIGPIPE, and an error or a zero write ends the loop silently.
void SendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

RawServer::Handler Reply(std::string response) {
    return [response = std::move(response)](int socket, const std::string&) { SendAll(socket, response); };
}

RawServer::Handler EchoRequest() {
    return [](int socket, const std::string& request) {
        SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                            std::to_string(request.size()) + "\r\nConnection: close\r\n\r\n" + request);
    };
}

// The port was free when bound and nothing listens after the close, though the system may hand it
// out again later.
int UnusedPort() {
    int port = 0;
    const int fd = ListenOnLoopback(port);
    ::close(fd);
    return port;
}

// 16 + MAX_WBITS selects gzip framing. The buffer is deflateBound plus 32 spare bytes so the
// single Z_FINISH call can complete, and it is then cut to total_out.
std::string Gzip(std::string_view data) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, data.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

}  // namespace lumotern::httpclient::testing
