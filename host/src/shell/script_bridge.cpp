/*
 * Connects the page's two reply-capable message channels to application handlers. Construction
 * registers both channels on the content manager and connects their signals; destruction
 * disconnects and unregisters them. A call message parks its reply in Pending under a fresh number
 * and passes the text to on_call_. When the answer arrives, on whatever thread, it is posted back
 * to the main thread, where a still-live Pending returns it as a string. Window messages are
 * answered before the signal returns, from on_window_'s result: an error message, a boolean, or no
 * value.
 */
#include "shell/script_bridge.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "shell/glib_ptr.h"

namespace lumotern::shell {
namespace {

struct ReplyUnref {
    void operator()(WebKitScriptMessageReply* reply) const { webkit_script_message_reply_unref(reply); }
};
using ReplyPtr = std::unique_ptr<WebKitScriptMessageReply, ReplyUnref>;

std::string TextOf(JSCValue* value) {
    GCharPtr text(jsc_value_to_string(value));
    return text ? std::string(text.get()) : std::string();
}

void ReturnString(WebKitScriptMessageReply* reply, JSCContext* context, const std::string& text) {
    GObjectPtr<JSCValue> value(jsc_value_new_string(context, text.c_str()));
    webkit_script_message_reply_return_value(reply, value.get());
}

}  // namespace

// Replies waiting for a worker's answer. Only touched on the main thread; workers hold a weak
// reference and a call number, never a WebKit object.
class ScriptBridge::Pending {
public:
    // Numbers start at 1 and only grow, so an answer for an unknown or finished call finds no
    // entry. The reply and context are referenced so they stay valid after the signal handler
    // returns.
    std::uint64_t Add(WebKitScriptMessageReply* reply, JSCContext* context) {
        std::uint64_t id = next_id_++;
        waiting_.emplace(id, Entry{ReplyPtr(webkit_script_message_reply_ref(reply)),
                                   GObjectPtr<JSCContext>(JSC_CONTEXT(g_object_ref(context)))});
        return id;
    }

    // Only the first answer for an id is returned; a second one finds the entry erased and is
    // ignored.
    void Answer(std::uint64_t id, const std::string& answer) {
        auto it = waiting_.find(id);
        if (it == waiting_.end()) return;
        ReturnString(it->second.reply.get(), it->second.context.get(), answer);
        waiting_.erase(it);
    }

private:
    struct Entry {
        ReplyPtr reply;
        GObjectPtr<JSCContext> context;
    };
    std::uint64_t next_id_ = 1;
    std::unordered_map<std::uint64_t, Entry> waiting_;
};

ScriptBridge::ScriptBridge(WebKitUserContentManager* content, std::shared_ptr<MainThread> main_thread,
                           CallHandler on_call, WindowHandler on_window)
    : content_(content),
      main_thread_(std::move(main_thread)),
      on_call_(std::move(on_call)),
      on_window_(std::move(on_window)),
      pending_(std::make_shared<Pending>()) {
    webkit_user_content_manager_register_script_message_handler_with_reply(content_, kCallChannel, nullptr);
    webkit_user_content_manager_register_script_message_handler_with_reply(content_, kWindowChannel, nullptr);
    std::string call_signal = std::string("script-message-with-reply-received::") + kCallChannel;
    std::string window_signal = std::string("script-message-with-reply-received::") + kWindowChannel;
    call_signal_ = g_signal_connect(content_, call_signal.c_str(), G_CALLBACK(OnCall), this);
    window_signal_ = g_signal_connect(content_, window_signal.c_str(), G_CALLBACK(OnWindow), this);
}

ScriptBridge::~ScriptBridge() {
    g_signal_handler_disconnect(content_, call_signal_);
    g_signal_handler_disconnect(content_, window_signal_);
    webkit_user_content_manager_unregister_script_message_handler(content_, kCallChannel);
    webkit_user_content_manager_unregister_script_message_handler(content_, kWindowChannel);
}

gboolean ScriptBridge::OnCall(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                              gpointer data) {
    auto* self = static_cast<ScriptBridge*>(data);
    // Non-string values are refused at once with an error, whereas the window channel converts any
    // value with TextOf.
    if (!jsc_value_is_string(value)) {
        webkit_script_message_reply_return_error_message(reply, "bridge message must be JSON text");
        return TRUE;
    }
    std::uint64_t id = self->pending_->Add(reply, jsc_value_get_context(value));
    // The answer callback holds only a weak reference, so an answer arriving after the bridge and
    // its Pending are gone is dropped instead of touching freed replies.
    std::weak_ptr<Pending> pending = self->pending_;
    std::shared_ptr<MainThread> main_thread = self->main_thread_;
    self->on_call_(TextOf(value), [pending, main_thread, id](std::string answer) {
        // The answer may come from any thread, but Pending is touched only on the main thread, so
        // the return is posted; once the queue is closed the post is refused and the answer is
        // lost.
        main_thread->Post([pending, id, answer = std::move(answer)] {
            if (auto book = pending.lock()) book->Answer(id, answer);
        });
    });
    return TRUE;
}

gboolean ScriptBridge::OnWindow(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                gpointer data) {
    auto* self = static_cast<ScriptBridge*>(data);
    auto outcome = self->on_window_(TextOf(value));
    if (!outcome) {
        webkit_script_message_reply_return_error_message(reply, outcome.error().message.c_str());
    } else if (outcome->has_value()) {
        GObjectPtr<JSCValue> answer(jsc_value_new_boolean(jsc_value_get_context(value), **outcome));
        webkit_script_message_reply_return_value(reply, answer.get());
    }
    return TRUE;
}

}  // namespace lumotern::shell
