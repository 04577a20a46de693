// Needs a display, so it is not part of CTest: the desktop smoke test runs it under Xvfb.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <string>

#include "shell/glib_ptr.h"
#include "shell/interface_view.h"

namespace lumotern::shell {
namespace {

// The page holds a srcdoc frame, so a test can check that frames inside the interface still load.
constexpr const char* kPage = R"(<!doctype html><body><iframe srcdoc="<p>preview</p>"></iframe></body>)";
constexpr const char* kPageUri = "app://lumotern/";

class InterfaceViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display"; }

    // Waits up to ten seconds for the page to load. This handler stays connected, so any later
    // navigation that finishes also quits the loop.
    void SetUp() override {
        g_signal_connect(view_, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer) {
                             if (event == WEBKIT_LOAD_FINISHED) gtk_main_quit();
                         }),
                         nullptr);
        webkit_web_view_load_html(WebView(), kPage, kPageUri);
        RunUpTo(10000);
    }
    void TearDown() override { gtk_widget_destroy(view_); }

    WebKitWebView* WebView() { return WEBKIT_WEB_VIEW(view_); }

    // Turns the main loop until something quits it or the time is up.
    static void RunUpTo(guint milliseconds) {
        bool expired = false;
        guint timer = g_timeout_add(
            milliseconds,
            [](gpointer expired) -> gboolean {
                *static_cast<bool*>(expired) = true;
                gtk_main_quit();
                return G_SOURCE_REMOVE;
            },
            &expired);
        gtk_main();
        if (!expired) g_source_remove(timer);
    }

    // Runs a script and waits for its result as text. A failed evaluation or a null value leaves
    // the text empty.
    std::string Evaluate(const char* script) {
        struct Outcome {
            std::string text;
        } outcome;
        webkit_web_view_evaluate_javascript(
            WebView(), script, -1, nullptr, nullptr, nullptr,
            [](GObject* view, GAsyncResult* result, gpointer data) {
                GObjectPtr<JSCValue> value(webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, nullptr));
                if (value) static_cast<Outcome*>(data)->text = GCharPtr(jsc_value_to_string(value.get())).get();
                gtk_main_quit();
            },
            &outcome);
        RunUpTo(10000);
        return outcome.text;
    }

    GObjectPtr<WebKitUserContentManager> content_{webkit_user_content_manager_new()};
    // The fixture holds the sunk reference, and TearDown destroys the widget.
    GtkWidget* view_ = GTK_WIDGET(g_object_ref_sink(CreateInterfaceView(content_.get(), {16, 17, 21, 255})));
};

TEST_F(InterfaceViewTest, APageCannotBeReplacedByAFileOrAWebSite) {
    for (const char* leave : {"location.href = 'file:///etc/hostname'; 0", "location.href = 'http://127.0.0.1:9/'; 0"}) {
        Evaluate(leave);
        // Because the load-changed handler quits on any finished load, a navigation that went
        // through would also end this wait early and change the URI.
        RunUpTo(1000);  // a navigation that went ahead would have finished by now
        EXPECT_STREQ(webkit_web_view_get_uri(WebView()), kPageUri) << leave;
    }
}

TEST_F(InterfaceViewTest, InlineFramesOfThePageStillLoad) {
    EXPECT_EQ(Evaluate("document.querySelector('iframe').contentDocument.body.textContent"), "preview");
}

}  // namespace
}  // namespace lumotern::shell
