#include <gtest/gtest.h>

#include <string>

#include "embedded/embedded.h"
#include "shell/content_type.h"

namespace lumotern::shell {
namespace {

TEST(ContentTypeFor, ChoosesByExtension) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"index.html", "text/html; charset=utf-8"},
        {"assets/index-Dz8v_9f2.js", "text/javascript; charset=utf-8"},
        {"assets/index-XR69v8y0.CSS", "text/css; charset=utf-8"},
        {"assets/ibm-plex-sans-latin-400-normal.woff2", "font/woff2"},
        {"assets/logo.svg", "image/svg+xml"},
        {"favicon.ico", "image/x-icon"},
        {"assets/v1.2/LICENSE", "application/octet-stream"},
        {"archive.tar.gz", "application/octet-stream"},
        {"", "application/octet-stream"},
    };
    for (const auto& [path, type] : cases) EXPECT_EQ(ContentTypeFor(path), type) << path;
}

// A new kind of file in the interface build must get a real type, or WebKit may refuse it
// (module scripts and style sheets are checked strictly).
TEST(ContentTypeFor, KnowsEveryFileOfTheBuiltInterface) {
    for (const embedded::File& file : embedded::InterfaceFiles()) {
        EXPECT_NE(ContentTypeFor(file.path), "application/octet-stream") << file.path;
    }
}

}  // namespace
}  // namespace lumotern::shell
