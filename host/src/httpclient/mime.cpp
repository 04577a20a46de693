/*
 * Maps a file path to a content type by looking up its lower-cased extension in a small fixed
 * table. It falls back to application/octet-stream when the extension is missing or unknown.
 */
#include "httpclient/mime.h"

#include <array>
#include <utility>

#include "httpclient/header_names.h"

namespace lumotern::httpclient {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kTypesByExtension{{
    {".csv", "text/csv"},
    {".gif", "image/gif"},
    {".jpg", "image/jpeg"},
    {".jpeg", "image/jpeg"},
    {".json", "application/json"},
    {".mov", "video/quicktime"},
    {".mp3", "audio/mpeg"},
    {".mp4", "video/mp4"},
    {".pdf", "application/pdf"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".txt", "text/plain"},
    {".webp", "image/webp"},
    {".zip", "application/zip"},
}};

// The text from the last "." that follows the last "/", dot included; empty when there is none.
std::string_view Extension(std::string_view path) {
    const auto at = path.find_last_of("./");
    // "dir.v2/README" has no extension because the last match is the slash. "archive.tar.gz" gives
    // ".gz", which the table lacks.
    if (at == std::string_view::npos || path[at] == '/') return {};
    return path.substr(at);
}

}  // namespace

std::string detectMimeType(std::string_view path) {
    const std::string extension = ToLower(Extension(path));
    for (const auto& [known, type] : kTypesByExtension) {
        if (extension == known) return std::string(type);
    }
    return "application/octet-stream";
}

}  // namespace lumotern::httpclient
