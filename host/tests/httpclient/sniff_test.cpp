#include "httpclient/sniff.h"

#include <gtest/gtest.h>

#include <string>

namespace lumotern::httpclient {
namespace {

using namespace std::string_literals;

struct SniffCase {
    std::string name;
    std::string data;
    std::string expected;
};

class SniffTest : public ::testing::TestWithParam<SniffCase> {};

TEST_P(SniffTest, DetectsType) { EXPECT_EQ(SniffContentType(GetParam().data), GetParam().expected); }

const std::string kPngSignature = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s;
// Two MPEG-1 layer III frames of 128 kbit/s at 44.1 kHz: 417 bytes each.
const std::string kMp3Frame = "\xFF\xFB\x90\x00"s + std::string(413, '\0');
const std::string kEotHeader = std::string(34, '\x01') + "LP" + std::string(20, '\0');

INSTANTIATE_TEST_SUITE_P(
    Signatures, SniffTest,
    ::testing::Values(
        SniffCase{"Empty", "", "text/plain; charset=utf-8"},
        SniffCase{"Json", R"({"a": [1, 2]})", "text/plain; charset=utf-8"},
        SniffCase{"Utf8Text", "gr\xC3\xBC\xC3\x9F dich\n", "text/plain; charset=utf-8"},
        SniffCase{"HtmlDoctype", "<!DOCTYPE html><html></html>", "text/html; charset=utf-8"},
        SniffCase{"HtmlAfterWhitespace", " \t\r\n<HtMl>", "text/html; charset=utf-8"},
        SniffCase{"HtmlComment", "<!-- note -->", "text/html; charset=utf-8"},
        SniffCase{"ParagraphTag", "<p>hello</p>", "text/html; charset=utf-8"},
        SniffCase{"TagPrefixIsNotHtml", "<pre>x</pre>", "text/plain; charset=utf-8"},
        SniffCase{"TagNeedsTerminator", "<html", "text/plain; charset=utf-8"},
        SniffCase{"Xml", "\n<?xml version=\"1.0\"?><a/>", "text/xml; charset=utf-8"},
        SniffCase{"Pdf", "%PDF-1.7\n\x80\x81", "application/pdf"},
        SniffCase{"PostScript", "%!PS-Adobe-3.0\n", "application/postscript"},
        SniffCase{"Utf16BeBom", "\xFE\xFF\0a"s, "text/plain; charset=utf-16be"},
        SniffCase{"Utf16LeBom", "\xFF\xFE" "a\0"s, "text/plain; charset=utf-16le"},
        SniffCase{"Utf8Bom", "\xEF\xBB\xBFhello", "text/plain; charset=utf-8"},
        SniffCase{"Png", kPngSignature, "image/png"},
        SniffCase{"Jpeg", "\xFF\xD8\xFF\xE0\0\x10JFIF"s, "image/jpeg"},
        SniffCase{"Gif89", "GIF89a\x01\0\x01\0"s, "image/gif"},
        SniffCase{"Gif87", "GIF87a\x01\0\x01\0"s, "image/gif"},
        SniffCase{"Webp", "RIFF\x24\0\0\0WEBPVP8 "s, "image/webp"},
        SniffCase{"Bmp", "BM\x36\0\0\0"s, "image/bmp"},
        SniffCase{"Icon", "\0\0\x01\0\x01\0"s, "image/x-icon"},
        SniffCase{"Mp3WithId3", "ID3\x03\0\0\0\0\0\x21\xFF\xFB"s, "audio/mpeg"},
        SniffCase{"Mp3WithoutId3", kMp3Frame + kMp3Frame, "audio/mpeg"},
        SniffCase{"Mp3FramesOutOfStep", kMp3Frame.substr(0, 400) + kMp3Frame, "application/octet-stream"},
        SniffCase{"Ogg", "OggS\0\x02"s, "application/ogg"},
        SniffCase{"Midi", "MThd\0\0\0\x06\0\x01"s, "audio/midi"},
        SniffCase{"Wave", "RIFF\x24\0\0\0WAVEfmt "s, "audio/wave"},
        SniffCase{"Avi", "RIFF\x24\0\0\0AVI LIST"s, "video/avi"},
        SniffCase{"Aiff", "FORM\0\0\0\x10" "AIFFCOMM"s, "audio/aiff"},
        SniffCase{"Webm", "\x1A\x45\xDF\xA3\x9F\x42\x86\x81"s, "video/webm"},
        SniffCase{"Mp4MajorBrand", "\0\0\0\x18" "ftypmp42\0\0\0\0isommp42"s, "video/mp4"},
        SniffCase{"Mp4CompatibleBrand", "\0\0\0\x18" "ftypisom\0\0\0\0isommp41"s, "video/mp4"},
        SniffCase{"FtypWithoutMp4Brand", "\0\0\0\x14" "ftypqt  \0\0\0\0qt  "s, "application/octet-stream"},
        SniffCase{"Woff", "wOFF\0\x01\0\0"s, "font/woff"},
        SniffCase{"Woff2", "wOF2\0\x01\0\0"s, "font/woff2"},
        SniffCase{"TrueType", "\0\x01\0\0\0\x0f"s, "font/ttf"},
        SniffCase{"OpenType", "OTTO\0\x0a"s, "font/otf"},
        SniffCase{"FontCollection", "ttcf\0\x01"s, "font/collection"},
        SniffCase{"EmbeddedOpenType", kEotHeader, "application/vnd.ms-fontobject"},
        SniffCase{"Gzip", "\x1F\x8B\x08\0\0\0\0\0"s, "application/x-gzip"},
        SniffCase{"Zip", "PK\x03\x04\x14\0"s, "application/zip"},
        SniffCase{"Rar4", "Rar!\x1A\x07\0\xCF"s, "application/x-rar-compressed"},
        SniffCase{"Rar5", "Rar!\x1A\x07\x01\0"s, "application/x-rar-compressed"},
        SniffCase{"Wasm", "\0asm\x01\0\0\0"s, "application/wasm"},
        SniffCase{"BinaryBytes", "abc\x01\x02" "def"s, "application/octet-stream"},
        SniffCase{"ControlsAllowedInText", "a\tb\x0C\x1B\r\n"s, "text/plain; charset=utf-8"},
        SniffCase{"OnlyFirst512BytesCount", std::string(512, 'a') + "\0\0"s, "text/plain; charset=utf-8"},
        SniffCase{"BinaryWithinFirst512", std::string(511, 'a') + "\0"s, "application/octet-stream"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace lumotern::httpclient
