// The per-exchange options: time limit, certificate verification, redirects and cancelling.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "httpclient/client.h"
#include "httpclient/test_servers.h"

namespace lumotern::httpclient {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::LocalServer;
using testing::RawServer;

// A server that takes the request and then says nothing until released (or 20 s pass).
class SilentServer {
public:
    SilentServer()
        : server_([this](int, const std::string&) {
              received_ = true;
              const auto until = Clock::now() + 20s;
              while (!released_ && Clock::now() < until) std::this_thread::sleep_for(10ms);
          }) {}
    ~SilentServer() { released_ = true; }

    std::string Url(std::string_view path) const { return server_.Url(path); }
    void WaitForRequest() const {
        while (!received_) std::this_thread::sleep_for(5ms);
    }
    bool received() const { return received_; }

private:
    std::atomic<bool> received_{false};
    std::atomic<bool> released_{false};
    RawServer server_;
};

ExchangeOptions WithId(std::string id) {
    ExchangeOptions options;
    options.exchange_id = std::move(id);
    return options;
}

TEST(ClientOptionsTest, RedirectsOffReturnTheRedirectItself) {
    const LocalServer server([](httplib::Server& s) {
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/target", 302);
            res.set_content("moved along", "text/plain");
        });
        s.Get("/target", [](const httplib::Request&, httplib::Response& res) { res.set_content("arrived", "text/plain"); });
    });
    const HttpClient client(5s);
    ExchangeOptions options;
    options.follow_redirects = false;
    const auto stayed = client.MakeRequest("GET", server.Url("/moved"), {}, "", "none", options);
    ASSERT_TRUE(stayed) << stayed.error().message;
    EXPECT_EQ(stayed->status, 302);
    EXPECT_EQ(stayed->headers.at("Location"), "/target");
    EXPECT_EQ(stayed->body, "moved along");
    EXPECT_EQ(stayed->response_url, server.Url("/moved"));

    const auto followed = client.MakeRequest("GET", server.Url("/moved"), {}, "", "none");
    ASSERT_TRUE(followed) << followed.error().message;
    EXPECT_EQ(followed->body, "arrived");
}

TEST(ClientOptionsTest, TimeLimitOfTheExchangeReplacesTheClientLimit) {
    const SilentServer server;
    const HttpClient client(30s);
    ExchangeOptions options;
    options.time_limit = 1000ms;
    const auto started = Clock::now();
    const auto response = client.MakeRequest("GET", server.Url("/never"), {}, "", "none", options);
    const auto took = Clock::now() - started;
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().message, "Get \"" + server.Url("/never") + "\": timeout awaiting response headers");
    EXPECT_GE(took, 950ms);
    EXPECT_LT(took, 15s) << "the client's own 30 s limit was used";
}

TEST(ClientOptionsTest, VerificationOffAcceptsASelfSignedCertificate) {
    const testing::SelfSignedCertificate certificate;
    const LocalServer server([](httplib::Server& s) {
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("over tls", "text/plain"); });
    }, certificate);
    const HttpClient client(5s);

    const auto verified = client.MakeRequest("GET", server.Url("/hello"), {}, "", "none");
    ASSERT_FALSE(verified) << "a self-signed certificate passed verification";
    EXPECT_TRUE(verified.error().message.starts_with("Get \"" + server.Url("/hello") + "\": ")) << verified.error().message;

    ExchangeOptions unverified;
    unverified.verify_tls = false;
    const auto accepted = client.MakeRequest("GET", server.Url("/hello"), {}, "", "none", unverified);
    ASSERT_TRUE(accepted) << accepted.error().message;
    EXPECT_EQ(accepted->body, "over tls");

    // The pooled handle and its kept connection must not carry the lax setting over.
    const auto again = client.MakeRequest("GET", server.Url("/hello"), {}, "", "none");
    EXPECT_FALSE(again) << "verification stayed off after an unverified exchange";
}

TEST(ClientOptionsTest, CancelEndsAWaitingExchangeAtOnce) {
    const SilentServer server;
    // Declared before the client so it outlives the client's kept-alive connection.
    const LocalServer healthy([](httplib::Server& s) {
        s.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("fine", "text/plain"); });
    });
    const HttpClient client(30s);
    auto pending = std::async(std::launch::async, [&] {
        return client.MakeRequest("GET", server.Url("/wait"), {}, "", "none", WithId("exchange-1"));
    });
    server.WaitForRequest();
    const auto cancelled_at = Clock::now();
    client.Cancel("exchange-2");  // another id changes nothing
    client.Cancel("exchange-1");
    const auto response = pending.get();
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().message, "request cancelled");
    EXPECT_LT(Clock::now() - cancelled_at, 10s);

    // The handle goes back to the pool in a usable state.
    const auto next = client.MakeRequest("GET", healthy.Url("/ok"), {}, "", "none", WithId("exchange-1"));
    ASSERT_TRUE(next) << next.error().message;
    EXPECT_EQ(next->body, "fine");
}

TEST(ClientOptionsTest, CancelArrivingBeforeItsSendStillCancelsIt) {
    const SilentServer server;
    const HttpClient client(30s);
    client.Cancel("early");
    const auto response = client.MakeRequest("GET", server.Url("/wait"), {}, "", "none", WithId("early"));
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().message, "request cancelled");
    EXPECT_FALSE(server.received());
}

TEST(ClientOptionsTest, CancelAllEndsEveryExchangeNowAndLater) {
    const SilentServer server;
    const HttpClient client(30s);
    auto without_id = std::async(std::launch::async, [&] {
        return client.MakeRequest("GET", server.Url("/wait"), {}, "", "none");
    });
    server.WaitForRequest();
    client.CancelAll();
    const auto first = without_id.get();
    ASSERT_FALSE(first);
    EXPECT_EQ(first.error().message, "request cancelled");

    const auto later = client.MakeRequest("GET", server.Url("/wait"), {}, "", "none");
    ASSERT_FALSE(later);
    EXPECT_EQ(later.error().message, "request cancelled");
}

}  // namespace
}  // namespace lumotern::httpclient
