#pragma once

#include <webkit2/webkit2.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "shell/main_thread.h"
#include "support/error.h"

namespace lumotern::shell {

inline constexpr const char* kCallChannel = "lumotern";
inline constexpr const char* kWindowChannel = "lumoternWindow";

// The page's two message channels, both answered through WebKit's reply-capable handlers:
// bridge calls (JSON text in, JSON text out, answered from any thread) and window operations
// (an operation name in, answered at once on the main thread).
class ScriptBridge {
public:
    using CallHandler = std::function<void(std::string message, std::function<void(std::string answer)> answer)>;
    // nullopt answers undefined; a bool answers that boolean.
    using WindowHandler = std::function<Result<std::optional<bool>>(std::string_view op)>;

    ScriptBridge(WebKitUserContentManager* content, std::shared_ptr<MainThread> main_thread, CallHandler on_call,
                 WindowHandler on_window);
    ~ScriptBridge();
    ScriptBridge(const ScriptBridge&) = delete;
    ScriptBridge& operator=(const ScriptBridge&) = delete;

private:
    class Pending;

    static gboolean OnCall(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer self);
    static gboolean OnWindow(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer self);

    WebKitUserContentManager* content_;
    std::shared_ptr<MainThread> main_thread_;
    CallHandler on_call_;
    WindowHandler on_window_;
    std::shared_ptr<Pending> pending_;
    gulong call_signal_ = 0;
    gulong window_signal_ = 0;
};

}  // namespace lumotern::shell
