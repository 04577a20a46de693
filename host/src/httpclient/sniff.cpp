/*
 * Guesses a body's media type from at most its first 512 bytes, testing in a fixed order. First
 * come HTML openings and an XML declaration after leading whitespace, then the signature table
 * from the start of the data. Next come an MP4 box and two chained MP3 frames, and finally a scan
 * for binary control bytes. The first test that matches decides, so a body that fits several
 * patterns gets the earliest one's type.
 */
#include "httpclient/sniff.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace lumotern::httpclient {
namespace {

constexpr std::size_t kSniffLength = 512;

bool IsWhitespaceByte(unsigned char c) { return c == 0x09 || c == 0x0a || c == 0x0c || c == 0x0d || c == 0x20; }

// Control bytes other than tab, line feed, form feed, carriage return and 0x1B mark binary data.
// Bytes 0x7F and above do not, so UTF-8 text stays text.
bool IsBinaryDataByte(unsigned char c) {
    return c <= 0x08 || c == 0x0b || (c >= 0x0e && c <= 0x1a) || (c >= 0x1c && c <= 0x1f);
}

std::string_view SkipLeadingWhitespace(std::string_view data) {
    while (!data.empty() && IsWhitespaceByte(static_cast<unsigned char>(data.front()))) data.remove_prefix(1);
    return data;
}

// A byte pattern; in the mask, 0xFF compares a byte exactly, 0xDF ignores ASCII case, 0x00 accepts any byte.
struct MaskedPattern {
    std::string_view pattern;
    std::string_view mask;  // empty: every byte exact
    std::string_view type;
};

// Each data byte is ANDed with its mask byte and must then equal the pattern byte, so a pattern
// under a 0xDF mask must hold upper-case letters. Data shorter than the pattern never matches.
bool Matches(std::string_view data, const MaskedPattern& p) {
    if (data.size() < p.pattern.size()) return false;
    for (std::size_t i = 0; i < p.pattern.size(); ++i) {
        const auto m = p.mask.empty() ? 0xFFu : static_cast<unsigned char>(p.mask[i]);
        if ((static_cast<unsigned char>(data[i]) & m) != static_cast<unsigned char>(p.pattern[i])) return false;
    }
    return true;
}

using namespace std::string_view_literals;

// HTML openings, compared without regard to case and followed by a space or ">".
constexpr std::array kHtmlOpenings{
    "<!DOCTYPE HTML"sv, "<HTML"sv, "<HEAD"sv,  "<SCRIPT"sv, "<IFRAME"sv, "<H1"sv, "<DIV"sv, "<FONT"sv, "<TABLE"sv,
    "<A"sv,             "<STYLE"sv, "<TITLE"sv, "<B"sv,      "<BODY"sv,   "<BR"sv, "<P"sv,   "<!--"sv,
};

bool IsHtml(std::string_view data) {
    data = SkipLeadingWhitespace(data);
    return std::any_of(kHtmlOpenings.begin(), kHtmlOpenings.end(), [&](std::string_view opening) {
        // One byte beyond the opening is needed to check the terminator, so data ending right
        // after "<HTML" does not count. "  <html>" passes after the whitespace skip, while
        // "<bodyx" fails both "<B" and "<BODY".
        if (data.size() <= opening.size()) return false;
        for (std::size_t i = 0; i < opening.size(); ++i) {
            auto c = static_cast<unsigned char>(data[i]);
            // Only ASCII lower-case letters are raised, matching the upper-case openings.
            if (c >= 'a' && c <= 'z') c -= 32;
            if (c != static_cast<unsigned char>(opening[i])) return false;
        }
        const char next = data[opening.size()];
        return next == ' ' || next == '>';
    });
}

constexpr MaskedPattern kXml{"<?xml"sv, ""sv, "text/xml; charset=utf-8"sv};

// Checked in this order after HTML and XML; the first match wins.
constexpr MaskedPattern kSignatures[] = {
    {"%PDF-"sv, ""sv, "application/pdf"sv},
    {"%!PS-Adobe-"sv, ""sv, "application/postscript"sv},
    {"\xFE\xFF"sv, ""sv, "text/plain; charset=utf-16be"sv},
    {"\xFF\xFE"sv, ""sv, "text/plain; charset=utf-16le"sv},
    {"\xEF\xBB\xBF"sv, ""sv, "text/plain; charset=utf-8"sv},
    // Images.
    {"\x00\x00\x01\x00"sv, ""sv, "image/x-icon"sv},
    {"\x00\x00\x02\x00"sv, ""sv, "image/x-icon"sv},
    {"BM"sv, ""sv, "image/bmp"sv},
    {"GIF87a"sv, ""sv, "image/gif"sv},
    {"GIF89a"sv, ""sv, "image/gif"sv},
    {"RIFF\x00\x00\x00\x00WEBPVP"sv, "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF"sv, "image/webp"sv},
    {"\x89PNG\x0D\x0A\x1A\x0A"sv, ""sv, "image/png"sv},
    {"\xFF\xD8\xFF"sv, ""sv, "image/jpeg"sv},
    // Audio and video.
    {"FORM\x00\x00\x00\x00" "AIFF"sv, "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF"sv, "audio/aiff"sv},
    {"ID3"sv, ""sv, "audio/mpeg"sv},
    {"OggS\x00"sv, ""sv, "application/ogg"sv},
    {"MThd\x00\x00\x00\x06"sv, ""sv, "audio/midi"sv},
    {"RIFF\x00\x00\x00\x00" "AVI "sv, "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF"sv, "video/avi"sv},
    {"RIFF\x00\x00\x00\x00WAVE"sv, "\xFF\xFF\xFF\xFF\x00\x00\x00\x00\xFF\xFF\xFF\xFF"sv, "audio/wave"sv},
    {"\x1A\x45\xDF\xA3"sv, ""sv, "video/webm"sv},
    // Fonts.
    {"\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
     "\x00\x00\x00\x00\x00\x00\x00\x00LP"sv,
     "\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
     "\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xFF"sv,
     "application/vnd.ms-fontobject"sv},
    {"\x00\x01\x00\x00"sv, ""sv, "font/ttf"sv},
    {"OTTO"sv, ""sv, "font/otf"sv},
    {"ttcf"sv, ""sv, "font/collection"sv},
    {"wOFF"sv, ""sv, "font/woff"sv},
    {"wOF2"sv, ""sv, "font/woff2"sv},
    // Archives and other binary formats.
    {"\x1F\x8B\x08"sv, ""sv, "application/x-gzip"sv},
    {"PK\x03\x04"sv, ""sv, "application/zip"sv},
    {"Rar!\x1A\x07\x00"sv, ""sv, "application/x-rar-compressed"sv},
    {"Rar!\x1A\x07\x01\x00"sv, ""sv, "application/x-rar-compressed"sv},
    {"\x00" "asm"sv, ""sv, "application/wasm"sv},
};

// Callers make sure four bytes exist from at; they are read most significant first.
std::uint32_t BigEndian32(std::string_view data, std::size_t at) {
    std::uint32_t n = 0;
    for (std::size_t i = 0; i < 4; ++i) n = n << 8 | static_cast<unsigned char>(data[at + i]);
    return n;
}

// The "ftyp" box of an MP4 file naming an "mp4" brand, as its major or a compatible brand.
bool IsMp4(std::string_view data) {
    if (data.size() < 12) return false;
    const std::uint32_t box_size = BigEndian32(data, 0);
    // The whole declared box must lie inside the sniffed bytes, and its size must be a multiple of
    // four: a 24-byte box needs at least 24 bytes of data.
    if (data.size() < box_size || box_size % 4 != 0) return false;
    if (data.substr(4, 4) != "ftyp") return false;
    // Bytes 8 to 10 hold the major brand. Bytes 12 to 15 are skipped, and brands are then read
    // every four bytes from 16: with a 24-byte box, at offsets 16 and 20.
    if (data.substr(8, 3) == "mp4") return true;
    for (std::size_t at = 16; at + 3 <= box_size; at += 4) {
        if (data.substr(at, 3) == "mp4") return true;
    }
    return false;
}

// An MPEG audio frame header at the start of data, as the standard's "match an mp3 header".
bool IsMp3FrameHeader(std::string_view data) {
    if (data.size() < 4) return false;
    const auto b1 = static_cast<unsigned char>(data[1]);
    const auto b2 = static_cast<unsigned char>(data[2]);
    // Eleven set bits at the start are required: all of the first byte and the top three bits of
    // the second.
    if (static_cast<unsigned char>(data[0]) != 0xFF || (b1 & 0xE0) != 0xE0) return false;
    const int layer = (b1 & 0x06) >> 1;
    const int bitrate_index = (b2 & 0xF0) >> 4;
    const int sample_rate_index = (b2 & 0x0C) >> 2;
    // Layer 0, bitrate index 15 and sample-rate index 3 are rejected.
    return layer != 0 && bitrate_index != 15 && sample_rate_index != 3;
}

// Two consecutive frames, the second where the first one's size says: MP3 without an ID3 tag.
// Frame sizes follow the MPEG tables (MPEG-1 rates and scale 144; MPEG-2 and 2.5 their lower
// rates, lower sample rates and scale 72), so real files are recognised.
bool IsMp3WithoutId3(std::string_view data) {
    static constexpr std::uint32_t kMpeg1Rates[] = {0, 32000, 40000, 48000, 56000, 64000, 80000, 96000,
                                                    112000, 128000, 160000, 192000, 224000, 256000, 320000};
    static constexpr std::uint32_t kMpeg2Rates[] = {0, 8000, 16000, 24000, 32000, 40000, 48000, 56000,
                                                    64000, 80000, 96000, 112000, 128000, 144000, 160000};
    static constexpr std::uint32_t kMpeg1SampleRates[] = {44100, 48000, 32000};
    if (!IsMp3FrameHeader(data)) return false;
    const auto b1 = static_cast<unsigned char>(data[1]);
    const auto b2 = static_cast<unsigned char>(data[2]);
    const int version = (b1 & 0x18) >> 3;  // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5, 1: reserved
    if (version == 1) return false;
    const bool mpeg1 = version == 3;
    const std::uint32_t bitrate = (mpeg1 ? kMpeg1Rates : kMpeg2Rates)[(b2 & 0xF0) >> 4];
    // The base rate is halved for MPEG-2 and quartered for MPEG-2.5: index 0 gives 44100, 22050 or
    // 11025 Hz.
    const std::uint32_t frequency = kMpeg1SampleRates[(b2 & 0x0C) >> 2] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    // MPEG-1 at 128000 bit/s and 44100 Hz: 128000 * 144 / 44100 = 417 in integer division, or 418
    // with the padding bit set. Bitrate index 0 gives 0 or 1 and is rejected below.
    std::size_t frame_size = bitrate * (mpeg1 ? 144 : 72) / frequency;
    if ((b2 & 0x02) != 0) ++frame_size;
    // The second header must start inside the sniffed bytes and leave four bytes for
    // IsMp3FrameHeader, so only frames of up to 508 bytes can be confirmed.
    if (frame_size < 4 || frame_size > data.size()) return false;
    return IsMp3FrameHeader(data.substr(frame_size));
}

}  // namespace

std::string SniffContentType(std::string_view body) {
    const std::string_view data = body.substr(0, std::min(body.size(), kSniffLength));
    if (IsHtml(data)) return "text/html; charset=utf-8";
    if (Matches(SkipLeadingWhitespace(data), kXml)) return std::string(kXml.type);
    // The signature table is matched at the very start of the data, without the whitespace skip
    // used for HTML and XML.
    for (const MaskedPattern& signature : kSignatures) {
        if (Matches(data, signature)) return std::string(signature.type);
    }
    if (IsMp4(data)) return "video/mp4";
    if (IsMp3WithoutId3(data)) return "audio/mpeg";
    // When nothing has matched, any binary control byte makes the body octet-stream; otherwise it
    // is taken as UTF-8 text. An empty body gives text.
    const bool binary = std::any_of(data.begin(), data.end(), [](char c) { return IsBinaryDataByte(static_cast<unsigned char>(c)); });
    return binary ? "application/octet-stream" : "text/plain; charset=utf-8";
}

}  // namespace lumotern::httpclient
