// Redirects, failures, time limit and sharing, against live local servers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <thread>

#include "httpclient/client.h"
#include "httpclient/test_servers.h"

namespace lumotern::httpclient {
namespace {

using nlohmann::json;
using testing::LocalServer;
using testing::RawServer;
using testing::SendAll;

void Routes(httplib::Server& server) {
    server.Get(R"(/chain/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        const int left = std::stoi(req.matches[1]);
        if (left == 0) {
            res.set_content("done", "text/plain");
        } else {
            res.set_redirect("/chain/" + std::to_string(left - 1), 302);
        }
    });
    for (const int status : {301, 302, 303, 307, 308}) {
        server.Post("/status/" + std::to_string(status), [status](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/echo", status);
        });
    }
    server.Get("/go", [](const httplib::Request& req, httplib::Response& res) {
        res.set_redirect(req.get_param_value("to"), 302);
    });
    server.Get("/deeper/start", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("../echo?from=relative", 302);
    });
    server.Get("/no-location", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_content("stay here", "text/plain");
    });
    server.Get("/port", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::to_string(req.remote_port), "text/plain");
    });
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
        json headers = json::object();
        for (const auto& [name, value] : req.headers) headers[name] = value;
        res.set_content(json{{"method", req.method}, {"headers", headers}, {"body", req.body}}.dump(), "application/json");
    };
    server.Get("/echo", echo);
    server.Post("/echo", echo);
    server.Put("/echo", echo);
    server.Patch("/echo", echo);
    server.Delete("/echo", echo);
}

class ClientTransportTest : public ::testing::Test {
protected:
    json Echo(const HttpResponse& response) const { return json::parse(response.body); }

    // Declared first so it outlives the client, whose kept-alive connections it would wait for.
    LocalServer server_{Routes};
    HttpClient client_{std::chrono::seconds(5)};
};

TEST_F(ClientTransportTest, FollowsUpToTenRedirects) {
    const auto three = client_.MakeRequest("GET", server_.Url("/chain/3"), {}, "", "none");
    ASSERT_TRUE(three) << three.error().message;
    EXPECT_EQ(three->status, 200);
    EXPECT_EQ(three->body, "done");
    EXPECT_EQ(three->response_url, server_.Url("/chain/0"));

    EXPECT_TRUE(client_.MakeRequest("GET", server_.Url("/chain/10"), {}, "", "none"));

    const auto eleven = client_.MakeRequest("GET", server_.Url("/chain/11"), {}, "", "none");
    ASSERT_FALSE(eleven);
    EXPECT_EQ(eleven.error().message, "Get \"" + server_.Url("/chain/0") + "\": stopped after 10 redirects");
}

TEST_F(ClientTransportTest, RedirectStatusDecidesMethodAndBody) {
    struct Case {
        int status;
        std::string method;
        bool keeps_body;
    };
    const Case cases[] = {{301, "GET", false}, {302, "GET", false}, {303, "GET", false}, {307, "POST", true}, {308, "POST", true}};
    for (const auto& c : cases) {
        const auto response = client_.MakeRequest("POST", server_.Url("/status/" + std::to_string(c.status)),
                                                  {{"X-Trace", "t"}}, R"({"n":1})", "json");
        ASSERT_TRUE(response) << response.error().message;
        const json echo = Echo(*response);
        EXPECT_EQ(echo["method"], c.method) << c.status;
        EXPECT_EQ(echo["body"], c.keeps_body ? R"({"n":1})" : "") << c.status;
        EXPECT_EQ(echo["headers"].contains("Content-Type"), c.keeps_body) << c.status;
        EXPECT_EQ(echo["headers"]["X-Trace"], "t") << c.status;
        EXPECT_EQ(echo["headers"]["Referer"], server_.Url("/status/" + std::to_string(c.status))) << c.status;
    }
}

TEST_F(ClientTransportTest, HeadStaysHead) {
    const auto response = client_.MakeRequest("HEAD", server_.Url("/chain/2"), {}, "", "none");
    ASSERT_TRUE(response) << response.error().message;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->response_url, server_.Url("/chain/0"));
    EXPECT_TRUE(response->body.empty());
}

TEST_F(ClientTransportTest, CredentialsStayWithTheFirstHost) {
    const std::map<std::string, std::string> headers{
        {"Authorization", "Bearer secret"}, {"Cookie", "session=1"}, {"X-Custom", "kept"}};
    const std::string port = std::to_string(server_.port());

    const auto same = client_.MakeRequest("GET", server_.Url("/go?to=/echo"), headers, "", "none");
    ASSERT_TRUE(same) << same.error().message;
    EXPECT_EQ(Echo(*same)["headers"]["Authorization"], "Bearer secret");
    EXPECT_EQ(Echo(*same)["headers"]["Cookie"], "session=1");

    const auto other = client_.MakeRequest(
        "GET", "http://user:pw@127.0.0.1:" + port + "/go?to=http://localhost:" + port + "/echo", headers, "", "none");
    ASSERT_TRUE(other) << other.error().message;
    const json echo = Echo(*other);
    EXPECT_FALSE(echo["headers"].contains("Authorization"));
    EXPECT_FALSE(echo["headers"].contains("Cookie"));
    EXPECT_EQ(echo["headers"]["X-Custom"], "kept");
    EXPECT_EQ(echo["headers"]["Referer"], "http://127.0.0.1:" + port + "/go?to=http://localhost:" + port + "/echo");
    EXPECT_EQ(other->response_url, "http://localhost:" + port + "/echo");

    const auto masked = client_.MakeRequest("GET", "http://ada:secret@127.0.0.1:" + port + "/echo", {}, "", "none");
    ASSERT_TRUE(masked) << masked.error().message;
    EXPECT_EQ(masked->response_url, "http://ada:xxxxx@127.0.0.1:" + port + "/echo");
}

TEST_F(ClientTransportTest, RelativeLocationAndMissingLocation) {
    const auto relative = client_.MakeRequest("GET", server_.Url("/deeper/start"), {}, "", "none");
    ASSERT_TRUE(relative) << relative.error().message;
    EXPECT_EQ(relative->response_url, server_.Url("/echo?from=relative"));

    const auto stay = client_.MakeRequest("GET", server_.Url("/no-location"), {}, "", "none");
    ASSERT_TRUE(stay) << stay.error().message;
    EXPECT_EQ(stay->status, 302);
    EXPECT_EQ(stay->status_text, "Found");
    EXPECT_EQ(stay->body, "stay here");
}

TEST_F(ClientTransportTest, ConnectionsAreReusedAndSharedAcrossThreads) {
    std::set<std::string> ports;
    for (int i = 0; i < 5; ++i) {
        const auto response = client_.MakeRequest("GET", server_.Url("/port"), {}, "", "none");
        ASSERT_TRUE(response) << response.error().message;
        ports.insert(response->body);
    }
    EXPECT_EQ(ports.size(), 1U) << "sequential calls should ride one kept-alive connection";

    std::vector<std::thread> threads;
    std::atomic<int> good{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i) {
                const std::string body = std::to_string(t) + "-" + std::to_string(i);
                const auto response = client_.MakeRequest("PUT", server_.Url("/echo"), {}, body, "raw");
                if (response && json::parse(response->body)["body"] == body) ++good;
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(good.load(), 80);
}

TEST(ClientFailureTest, RefusedConnectionNamesMethodAndMaskedUrl) {
    const HttpClient client(std::chrono::seconds(5));
    const std::string port = std::to_string(testing::UnusedPort());
    const auto response = client.MakeRequest("delete", "http://ada:secret@127.0.0.1:" + port + "/x", {}, "", "none");
    ASSERT_FALSE(response);
    EXPECT_EQ(response.error().message, "Delete \"http://ada:xxxxx@127.0.0.1:" + port + "/x\": connection refused");
}

TEST(ClientFailureTest, TimeLimitCoversHeadAndBody) {
    const HttpClient client(std::chrono::milliseconds(400));
    const RawServer slow_head([](int, const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(900)); });
    const auto head = client.MakeRequest("GET", slow_head.Url("/slow"), {}, "", "none");
    ASSERT_FALSE(head);
    EXPECT_EQ(head.error().message, "Get \"" + slow_head.Url("/slow") + "\": timeout awaiting response headers");

    const RawServer slow_body([](int socket, const std::string&) {
        SendAll(socket, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc");
        std::this_thread::sleep_for(std::chrono::milliseconds(900));
    });
    const auto body = client.MakeRequest("GET", slow_body.Url("/slow"), {}, "", "none");
    ASSERT_FALSE(body);
    EXPECT_EQ(body.error().message, "failed to read response body: timeout reading response body");
}

TEST(ClientFailureTest, TimeLimitSpansTheWholeRedirectChain) {
    // Each hop answers well inside the limit; together they exceed it.
    const HttpClient client(std::chrono::milliseconds(500));
    const LocalServer server([](httplib::Server& s) {
        s.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            res.set_redirect("/hop/" + std::to_string(std::stoi(req.matches[1]) + 1), 302);
        });
    });
    const auto response = client.MakeRequest("GET", server.Url("/hop/0"), {}, "", "none");
    ASSERT_FALSE(response);
    EXPECT_TRUE(response.error().message.ends_with(": timeout awaiting response headers")) << response.error().message;
}

}  // namespace
}  // namespace lumotern::httpclient
