#pragma once

#include <optional>
#include <string_view>

namespace lumotern::app {

struct InterfaceFile {
    std::string_view data;
    std::string_view content_type;
};

// The built interface compiled into the executable, looked up by URL path: "/" and "" give
// index.html; a query or fragment is ignored. Both shells serve the page from here.
std::optional<InterfaceFile> FindInterfaceFile(std::string_view url_path);

// Content type of an interface file, from its extension.
std::string_view ContentTypeFor(std::string_view path);

}  // namespace lumotern::app
