#include "shell/interface_view.h"

#include "shell/glib_ptr.h"
#include "shell/gpu_device.h"
#include "shell/interface_scheme.h"

namespace lumotern::shell {
namespace {

gboolean SuppressContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
    return TRUE;
}

// Documents the interface makes itself (its own files, inline and generated frames). Everything
// else, such as a file dropped on the window or a link in a previewed page, stays put.
bool IsInterfaceDocument(const char* uri) {
    if (uri == nullptr) return false;
    GCharPtr scheme(g_uri_parse_scheme(uri));
    if (!scheme) return false;
    for (const char* allowed : {kInterfaceScheme, "about", "blob", "data"}) {
        if (g_ascii_strcasecmp(scheme.get(), allowed) == 0) return true;
    }
    return false;
}

gboolean KeepPageOnInterface(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                             gpointer) {
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    if (IsInterfaceDocument(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)))) return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

}  // namespace

GtkWidget* CreateInterfaceView(WebKitUserContentManager* content, const Rgba& background) {
    WebKitSettings* settings = webkit_settings_new_with_settings(
        "enable-developer-extras", FALSE,
        "enable-back-forward-navigation-gestures", FALSE,
        "javascript-can-access-clipboard", TRUE,
        "enable-page-cache", FALSE,
        nullptr);
    // Without a graphics device, GL compositing runs on the CPU: it more than doubles the page
    // process's memory and draws the first screen later than plain software painting does.
    if (!HasGpuDevice()) {
        webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    GtkWidget* view = GTK_WIDGET(g_object_new(WEBKIT_TYPE_WEB_VIEW,
                                              "web-context", webkit_web_context_get_default(),
                                              "user-content-manager", content,
                                              "settings", settings,
                                              nullptr));
    g_object_unref(settings);

    // Opaque: a transparent view shows black when WebKit composites without a GPU.
    const GdkRGBA colour{background.red / 255.0, background.green / 255.0, background.blue / 255.0,
                         background.alpha / 255.0};
    webkit_web_view_set_background_color(WEBKIT_WEB_VIEW(view), &colour);

    g_signal_connect(view, "context-menu", G_CALLBACK(SuppressContextMenu), nullptr);
    g_signal_connect(view, "decide-policy", G_CALLBACK(KeepPageOnInterface), nullptr);
    return view;
}

}  // namespace lumotern::shell
