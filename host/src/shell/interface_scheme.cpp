/*
 * Answers requests on the interface scheme from the embedded bundle. ServeInterfaceFile unescapes
 * the request path, looks it up through app::FindInterfaceFile and hands either the file or a
 * plain-text 404 to Respond. Respond wraps the bytes in a borrowed memory stream and finishes the
 * request. RegisterInterfaceScheme installs that handler on a web context.
 */
#include "shell/interface_scheme.h"

#include <string>

#include "app/interface_files.h"
#include "shell/glib_ptr.h"

namespace lumotern::shell {
namespace {

void Respond(WebKitURISchemeRequest* request, int status, std::string_view body, std::string_view content_type) {
    // The bundle's bytes live for the whole process, so the stream can borrow them.
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_data(body.data(),
                                                                        static_cast<gssize>(body.size()), nullptr));
    GObjectPtr<WebKitURISchemeResponse> response(
        webkit_uri_scheme_response_new(stream.get(), static_cast<gint64>(body.size())));
    webkit_uri_scheme_response_set_status(response.get(), static_cast<guint>(status), nullptr);
    // Copied because a string_view need not end in a null character, while the setter takes a C
    // string.
    std::string type(content_type);
    webkit_uri_scheme_response_set_content_type(response.get(), type.c_str());
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

void ServeInterfaceFile(WebKitURISchemeRequest* request, gpointer) {
    const char* raw_path = webkit_uri_scheme_request_get_path(request);
    // A path that fails to unescape gives null, which is answered the same way as an unknown file,
    // with 404.
    GCharPtr path(g_uri_unescape_string(raw_path ? raw_path : "", nullptr));
    auto file = path ? app::FindInterfaceFile(path.get()) : std::nullopt;
    if (!file) {
        Respond(request, 404, "Not Found", "text/plain; charset=utf-8");
        return;
    }
    Respond(request, 200, file->data, file->content_type);
}

}  // namespace

void RegisterInterfaceScheme(WebKitWebContext* context) {
    webkit_web_context_register_uri_scheme(context, kInterfaceScheme, ServeInterfaceFile, nullptr, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, kInterfaceScheme);
    // Module scripts and fonts are fetched in CORS mode.
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kInterfaceScheme);
}

}  // namespace lumotern::shell
