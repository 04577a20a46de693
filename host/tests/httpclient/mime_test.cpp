#include "httpclient/mime.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace lumotern::httpclient {
namespace {

TEST(DetectMimeType, UsesTheExtensionAfterTheLastSlash) {
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp/Photo.JPG", "image/jpeg"},
        {"photo.jpeg", "image/jpeg"},
        {"/data/report.docx", "application/octet-stream"},
        {"/data/archive.tar.gz", "application/octet-stream"},
        {"/data/archive.ZIP", "application/zip"},
        {"/home/u/.png", "image/png"},
        {"/dir.png/README", "application/octet-stream"},
        {"Makefile", "application/octet-stream"},
        {"trailing.", "application/octet-stream"},
        {"", "application/octet-stream"},
        {"a.csv", "text/csv"},
        {"a.gif", "image/gif"},
        {"a.Json", "application/json"},
        {"a.mov", "video/quicktime"},
        {"a.mp3", "audio/mpeg"},
        {"a.mp4", "video/mp4"},
        {"a.pdf", "application/pdf"},
        {"a.svg", "image/svg+xml"},
        {"a.txt", "text/plain"},
        {"a.webp", "image/webp"},
    };
    for (const auto& [path, expected] : cases) EXPECT_EQ(detectMimeType(path), expected) << path;
}

}  // namespace
}  // namespace lumotern::httpclient
