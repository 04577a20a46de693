// Needs a display, so it is not part of CTest: the desktop smoke test runs it under Xvfb.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "shell/glib_ptr.h"
#include "shell/script_bridge.h"

namespace lumotern::shell {
namespace {

// Fires many calls at once, then reports over the same channel what came back.
constexpr const char* kPage = R"(<!doctype html><script>
const calls = window.webkit.messageHandlers.lumotern;
const windowOps = window.webkit.messageHandlers.lumoternWindow;
const call = async (op, args, id) => JSON.parse(await calls.postMessage(JSON.stringify({ id, op, args })));
const failure = (promise) => promise.then(() => null, (e) => e.message);
(async () => {
  const answers = await Promise.all(Array.from({ length: 100 }, (_, i) => call('Echo', [i], i)));
  const mismatched = answers.filter((a, i) => a.result.id !== i || a.result.args[0] !== i).length;
  const maximised = await windowOps.postMessage('isMaximised');
  const unknownOp = await failure(windowOps.postMessage('bogus'));
  const notText = await failure(calls.postMessage({ op: 'Echo' }));
  calls.postMessage(JSON.stringify({ op: 'Report', args: [mismatched, maximised, unknownOp, notText] }));
})();
</script>)";

// Each test gets a fresh main thread, content manager and view. The bridge registers its handlers
// on content_, which the view was built with.
class ScriptBridgeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display"; }

    // Destroys the view after each test so no page outlives its bridge.
    void TearDown() override { gtk_widget_destroy(view_); }

    std::shared_ptr<MainThread> main_thread_ = MainThread::Create();
    GObjectPtr<WebKitUserContentManager> content_{webkit_user_content_manager_new()};
    GtkWidget* view_ = GTK_WIDGET(g_object_ref_sink(webkit_web_view_new_with_user_content_manager(content_.get())));
};

TEST_F(ScriptBridgeTest, AnswersEachCallToItsCallerWhateverOrderWorkersFinishIn) {
    nlohmann::json report;
    std::vector<std::jthread> workers;
    // The bridge takes the content manager, the shared main thread, a handler for general calls
    // and a handler for window operations.
    ScriptBridge bridge(
        content_.get(), main_thread_,
        [&](std::string message, std::function<void(std::string)> answer) {
            // The message is the page's JSON text with id, op and args.
            auto call = nlohmann::json::parse(message);
            // The Report call carries the page's findings and ends the run. It gets no answer.
            if (call["op"] == "Report") {
                report = call["args"];
                gtk_main_quit();
                return;
            }
            // Later calls tend to finish first.
            auto delay = std::chrono::milliseconds(100 - call["id"].get<int>());
            // Each answer is sent from its own worker thread, off the main thread. The jthreads
            // join when the vector goes out of scope.
            workers.emplace_back([message = std::move(message), answer = std::move(answer), delay] {
                std::this_thread::sleep_for(delay);
                // Wraps the whole call as the result, so the page gets its own id and args back
                // and can count mismatches.
                answer(R"({"result":)" + message + "}");
            });
        },
        [](std::string_view op) -> Result<std::optional<bool>> {
            if (op == "isMaximised") return std::optional<bool>(true);
            return Fail("unknown window operation: " + std::string(op));
        });
    // A 20-second guard fails the test and leaves gtk_main if the page never reports.
    guint guard = g_timeout_add_seconds(
        20,
        [](gpointer) -> gboolean {
            ADD_FAILURE() << "the page never reported";
            gtk_main_quit();
            return G_SOURCE_REMOVE;
        },
        nullptr);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view_), kPage, "app://lumotern/");
    gtk_main();
    // Removed so the guard cannot fire during a later test.
    g_source_remove(guard);

    // The report holds, in order, the mismatch count, the maximised answer, the unknown-operation
    // error and the error for a non-text message.
    ASSERT_TRUE(report.is_array()) << report.dump();
    EXPECT_EQ(report[0], 0) << "answers reached the wrong calls";
    EXPECT_EQ(report[1], true);
    EXPECT_EQ(report[2], "unknown window operation: bogus");
    EXPECT_EQ(report[3], "bridge message must be JSON text");
}

}  // namespace
}  // namespace lumotern::shell
