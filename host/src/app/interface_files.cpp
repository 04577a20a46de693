/*
 * Serves the interface files compiled into the executable. FindInterfaceFile strips a URL path
 * down to a bundle path and binary-searches the bundle, which must stay sorted by path for
 * lower_bound to work. It then pairs the file's bytes with the type ContentTypeFor picks by
 * suffix. The returned views point into the embedded data.
 */
#include "app/interface_files.h"

#include <algorithm>
#include <array>
#include <utility>

#include "embedded/embedded.h"

namespace lumotern::app {

std::string_view ContentTypeFor(std::string_view path) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 20> kTypes{{
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".webmanifest", "application/manifest+json"},
        {".wasm", "application/wasm"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
        {".map", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".ico", "image/x-icon"},
        {".woff", "font/woff"},
        {".woff2", "font/woff2"},
        {".ttf", "font/ttf"},
        {".txt", "text/plain; charset=utf-8"},
    }};
    // The first suffix that matches wins, and the match is case-sensitive: "A.PNG" falls through
    // to the default, and "app.js.map" gives application/json because only its final suffix
    // matches.
    for (const auto& [extension, type] : kTypes) {
        if (path.ends_with(extension)) return type;
    }
    return "application/octet-stream";
}

std::optional<InterfaceFile> FindInterfaceFile(std::string_view url_path) {
    // With neither character present, find_first_of returns npos and the whole path is kept;
    // "/assets/app.js?v=2#top" becomes "/assets/app.js" and then "assets/app.js".
    url_path = url_path.substr(0, url_path.find_first_of("?#"));
    while (url_path.starts_with('/')) url_path.remove_prefix(1);
    // "/", "///" and "?x" all end up empty here and so map to index.html.
    if (url_path.empty()) url_path = "index.html";

    // The bundle is sorted by path.
    const auto files = embedded::InterfaceFiles();
    // The path is compared byte for byte as given; percent escapes are not decoded.
    const auto found = std::lower_bound(files.begin(), files.end(), url_path,
                                        [](const embedded::File& file, std::string_view path) { return file.path < path; });
    // lower_bound returns the insertion point, so an exact comparison is still needed to reject a
    // near miss.
    if (found == files.end() || found->path != url_path) return std::nullopt;
    return InterfaceFile{found->data, ContentTypeFor(found->path)};
}

}  // namespace lumotern::app
