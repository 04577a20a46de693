/*
 * Maps a request path to a bundle file by stripping leading slashes, defaulting to index.html and
 * binary-searching the bundle by exact path.
 */
#include "shell/interface_files.h"

#include <algorithm>

namespace lumotern::shell {

std::optional<embedded::File> FindInterfaceFile(std::span<const embedded::File> files,
                                                std::string_view request_path) {
    while (!request_path.empty() && request_path.front() == '/') request_path.remove_prefix(1);
    if (request_path.empty()) request_path = "index.html";
    // The bundle is sorted by path.
    auto it = std::lower_bound(files.begin(), files.end(), request_path,
                               [](const embedded::File& file, std::string_view path) { return file.path < path; });
    // lower_bound lands on the first path not below the request, so only an exact match counts and
    // a mere prefix is absent.
    if (it == files.end() || it->path != request_path) return std::nullopt;
    return *it;
}

}  // namespace lumotern::shell
