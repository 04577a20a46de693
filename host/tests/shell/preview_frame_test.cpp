// Needs a display, so it is not part of CTest: the desktop smoke test runs it under Xvfb.
// The response preview inside the interface's own secure page: a sandboxed frame whose document
// carries the preview's policy and a base address on a plain-http server.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <httplib.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "interface_scheme_once.h"
#include "shell/glib_ptr.h"
#include "shell/interface_scheme.h"
#include "shell/interface_view.h"

namespace lumotern::shell {
namespace {

// The Content-Security-Policy written into the preview document. Scripts, frames, connections and
// form posts get 'none', while base-uri and the image, style, font and media sources allow http
// and https, so a relative image may still reach the recording server.
constexpr const char* kPolicy =
    "default-src 'none'; script-src 'none'; object-src 'none'; frame-src 'none'; connect-src 'none'; "
    "form-action 'none'; base-uri http: https:; style-src 'unsafe-inline' http: https: data:; "
    "img-src http: https: data: blob:; font-src http: https: data:; media-src http: https: data: blob:";

// Writes down every path asked for.
class RecordingServer {
public:
    // Binds to any free loopback port and serves on its own thread, so the test's main loop stays
    // free to drive WebKit while requests arrive.
    RecordingServer() {
        // ".*" matches every path. A GET is recorded as its bare path and answered with a short
        // text body.
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            {
                // The handlers run on server threads while the test reads Paths() from the main
                // thread, so every touch of paths_ takes the mutex.
                std::lock_guard lock(mutex_);
                paths_.push_back(request.path);
            }
            response.set_content("reached", "text/plain");
        });
        server_.Post(".*", [this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(mutex_);
            // A POST is recorded with a "POST " prefix, so a form submission can be told apart
            // from a GET to the same path.
            paths_.push_back("POST " + request.path);
        });
        // One request per connection, so that stopping does not wait on idle keep-alive sockets.
        server_.set_keep_alive_max_count(1);
        // The port is bound before the thread starts, so port_ is already set when Origin() is
        // first called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    // listen_after_bind returns only after stop(), so stop must come before join or the destructor
    // would hang.
    ~RecordingServer() {
        server_.stop();
        thread_.join();
    }
    RecordingServer(const RecordingServer&) = delete;
    RecordingServer& operator=(const RecordingServer&) = delete;

    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Returns a copy taken under the lock, so callers can search it without holding the mutex.
    std::vector<std::string> Paths() {
        std::lock_guard lock(mutex_);
        return paths_;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> paths_;
};

// Escapes text for a double-quoted attribute value, one character at a time. For example, a"b<c
// becomes a&quot;b&lt;c. Single quotes pass through, since every attribute built here is
// double-quoted.
std::string EscapeAttribute(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

class PreviewFrameTest : public ::testing::Test {
protected:
    // Runs once for the suite. Without a display every test fails here.
    static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display"; }
    void SetUp() override { RegisterInterfaceSchemeOnce(); }
    // The GObjectPtr in view_ still holds the reference taken by g_object_ref_sink after the
    // widget is destroyed.
    void TearDown() override { gtk_widget_destroy(view_.get()); }

    // Shows the page with the preview frame and turns the main loop until done() or the time is up.
    void ShowPreview(const std::string& response_body, const std::function<bool()>& done) {
        // The policy meta and base href come before the body, so the body's relative addresses
        // resolve against Origin() + "/preview/page". For example, "pixel.png" resolves to
        // /preview/pixel.png.
        const std::string document = "<!doctype html><html><head><meta charset=\"utf-8\">"
                                     "<meta http-equiv=\"Content-Security-Policy\" content=\"" + EscapeAttribute(kPolicy) + "\">"
                                     "<base href=\"" + server_.Origin() + "/preview/page\"></head>" + response_body;
        // The whole document is escaped again to fit in srcdoc. An empty sandbox attribute turns
        // on every sandbox restriction for the frame.
        const std::string page = "<!doctype html><body><iframe sandbox=\"\" referrerpolicy=\"no-referrer\" srcdoc=\"" +
                                 EscapeAttribute(document) + "\"></iframe></body>";
        // The outer page gets kInterfaceUri as its address, so it belongs to the interface scheme
        // rather than to the http server.
        webkit_web_view_load_html(WEBKIT_WEB_VIEW(view_.get()), page.c_str(), kInterfaceUri);
        // Up to 250 ticks of 20 ms, about five seconds. done() is checked before each tick, and a
        // timeout is not reported, so callers check the result themselves.
        for (int tick = 0; tick < 250 && !done(); ++tick) {
            g_usleep(20000);
            // Drains every pending event without blocking, then sleeps again.
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
        }
    }

    // Declared first, so the server is listening before the view is made and is torn down after
    // it.
    RecordingServer server_;
    GObjectPtr<WebKitUserContentManager> content_{webkit_user_content_manager_new()};
    // g_object_ref_sink takes the floating reference, so the GObjectPtr owns one real reference to
    // the view.
    GObjectPtr<GtkWidget> view_{GTK_WIDGET(g_object_ref_sink(CreateInterfaceView(content_.get(), {16, 17, 21, 255})))};
};

bool Has(const std::vector<std::string>& paths, const std::string& path) {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// The image path proves the request went to the base address's directory over plain http.
TEST_F(PreviewFrameTest, ARelativeImageLoadsFromTheResponseAddressOverPlainHttp) {
    ShowPreview("<p>page</p><img src=\"pixel.png\">", [&] { return Has(server_.Paths(), "/preview/pixel.png"); });
    EXPECT_TRUE(Has(server_.Paths(), "/preview/pixel.png"));
}

// Every attempt aims at paths under /hit/, so any recorded path with that prefix means something
// got through.
TEST_F(PreviewFrameTest, ScriptsFormsRefreshesAndFramesOfThePageReachNothing) {
    const std::string hit = server_.Origin() + "/hit/";
    const std::string body = "<meta http-equiv=\"refresh\" content=\"0; url=" + hit + "refresh\">"
                             "<script>fetch('" + hit + "fetch'); new Image().src = '" + hit + "script-image';</script>"
                             "<script src=\"" + hit + "external-script\"></script>"
                             "<form method=\"post\" action=\"" + hit + "form\"><input name=\"a\"></form>"
                             "<script>document.forms[0].submit()</script>"
                             "<iframe src=\"" + hit + "frame\"></iframe><img src=\"done.png\">";
    // The image after everything else shows that the page was read to its end.
    ShowPreview(body, [&] { return Has(server_.Paths(), "/preview/done.png"); });
    // The image at the end of the body proves the page was read to its end. Otherwise the check
    // below would pass vacuously.
    ASSERT_TRUE(Has(server_.Paths(), "/preview/done.png"));
    // An extra half second plus a drain gives late requests, such as the zero-second refresh or
    // the submit, time to arrive.
    g_usleep(500000);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    // rfind(prefix, 0) is a prefix test. Each offending path is printed with its failure.
    for (const std::string& path : server_.Paths()) EXPECT_EQ(path.rfind("/hit/", 0), std::string::npos) << path;
    // The view itself was not navigated away by the refresh or the form.
    EXPECT_STREQ(webkit_web_view_get_uri(WEBKIT_WEB_VIEW(view_.get())), kInterfaceUri);
}

}  // namespace
}  // namespace lumotern::shell
