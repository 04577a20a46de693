// Certificate verification and proxies from the environment.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "httpclient/client.h"
#include "httpclient/test_servers.h"

namespace lumotern::httpclient {
namespace {

namespace fs = std::filesystem;
using testing::EchoRequest;
using testing::RawServer;

TEST(ClientSecurityTest, SelfSignedCertificateIsRefused) {
    const fs::path dir = fs::temp_directory_path() / ("lumotern-tls-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::atomic<bool> handled{false};
    httplib::SSLServer server(cert.c_str(), key.c_str());
    server.Get("/", [&](const httplib::Request&, httplib::Response& res) {
        handled = true;
        res.set_content("secret", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();

    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/";
    // The full time limit: a loaded machine, or a sanitizer build, can be slow through the handshake.
    const auto response = HttpClient().MakeRequest("GET", url, {}, "", "none");
    server.stop();
    thread.join();
    fs::remove_all(dir);

    ASSERT_FALSE(response);
    EXPECT_TRUE(response.error().message.starts_with("Get \"" + url + "\": ")) << response.error().message;
    EXPECT_NE(response.error().message.find("certificate"), std::string::npos) << response.error().message;
    EXPECT_FALSE(handled.load());
}

TEST(ClientSecurityTest, ProxyComesFromTheEnvironmentButNotForLoopback) {
    const RawServer proxy(EchoRequest());
    const RawServer direct(EchoRequest());
    ::setenv("HTTP_PROXY", proxy.Url("").c_str(), 1);
    const HttpClient client(std::chrono::seconds(5));
    ::unsetenv("HTTP_PROXY");

    const auto proxied = client.MakeRequest("GET", "http://api.example.invalid/items?x=1", {}, "", "none");
    ASSERT_TRUE(proxied) << proxied.error().message;
    EXPECT_TRUE(proxied->body.starts_with("GET http://api.example.invalid/items?x=1 HTTP/1.1\r\n")) << proxied->body;

    const auto local = client.MakeRequest("GET", direct.Url("/here"), {}, "", "none");
    ASSERT_TRUE(local) << local.error().message;
    EXPECT_TRUE(local->body.starts_with("GET /here HTTP/1.1\r\n"));
    EXPECT_EQ(proxy.connections(), 1);
}

}  // namespace
}  // namespace lumotern::httpclient
