/*
 * Picks the Content-Type an interface file is served with by looking only at the last path
 * segment's text after its final dot and matching it, ignoring case, against a fixed table. A name
 * with no dot or an unknown extension falls back to application/octet-stream.
 */
#include "shell/content_type.h"

#include <array>
#include <utility>

namespace lumotern::shell {
namespace {

// Only a is lowered; b is compared as it stands, so it must already be lower case, as every kTypes
// key is. For example, "PNG" against "png" matches.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// Everything the interface build emits; anything else is opaque bytes.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kTypes{{
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"webmanifest", "application/manifest+json"},
    {"txt", "text/plain; charset=utf-8"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"wasm", "application/wasm"},
}};

}  // namespace

std::string_view ContentTypeFor(std::string_view path) {
    auto slash = path.rfind('/');
    // Only the last segment is searched for a dot, so "v1.2/LICENSE" has no extension, while
    // "app.min.JS" gives "JS" and text/javascript. A trailing dot gives "", which matches no
    // entry.
    auto name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return "application/octet-stream";
    auto extension = name.substr(dot + 1);
    for (const auto& [known, type] : kTypes) {
        if (EqualsIgnoringCase(extension, known)) return type;
    }
    return "application/octet-stream";
}

}  // namespace lumotern::shell
