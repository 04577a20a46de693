// Response heads and bodies of any bytes through type detection and shaping; gzip bodies
// through the streaming decoder, cut into pieces at fuzzed places.
#include <zlib.h>

#include <charconv>

#include "fuzz_target.h"
#include "httpclient/gzip_decoder.h"
#include "httpclient/header_names.h"
#include "httpclient/response_shaping.h"
#include "httpclient/sniff.h"

namespace lumotern::fuzz {
namespace {

// The head as libcurl hands it over: a status line, then "Name: value" lines up to a blank one.
httpclient::ReceivedResponse ReadResponse(std::string_view input) {
    httpclient::ReceivedResponse response;
    // The status is parsed from at most the three characters after the first space: "HTTP/1.1 204
    // No Content" gives 204. When from_chars finds no digits, status keeps its default.
    response.status_line = std::string(TakeLine(input));
    if (const auto space = response.status_line.find(' '); space != std::string::npos) {
        const char* digits = response.status_line.data() + space + 1;
        std::from_chars(digits, digits + std::min<std::size_t>(3, response.status_line.size() - space - 1),
                        response.status);
    }
    while (!input.empty()) {
        const std::string_view line = TakeLine(input);
        // A blank line, or a lone "\r" from CRLF input, ends the head, and everything after it is
        // the body; head lines with no colon are skipped.
        if (line.empty() || line == "\r") break;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        // The name is trimmed and put into canonical form, and the value is trimmed, as the
        // shaping code receives them.
        response.headers.emplace_back(httpclient::CanonicalHeaderName(httpclient::TrimBlanks(line.substr(0, colon))),
                                      std::string(httpclient::TrimBlanks(line.substr(colon + 1))));
    }
    response.body = std::string(input);
    return response;
}

bool IsBase64Of(std::string_view encoded, std::size_t length) {
    // Base64 uses four characters for every three bytes, rounded up: a 5-byte body needs (5 + 2) /
    // 3 * 4 = 8 characters. Only the alphabet is checked after that, not where any '=' padding
    // falls.
    if (encoded.size() != (length + 2) / 3 * 4) return false;
    return encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=") ==
           std::string_view::npos;
}

// Decodes with pieces of the sizes the size bytes give, cycling through them.
Result<std::string> DecodeInPieces(std::string_view compressed, std::string_view sizes, std::size_t limit) {
    httpclient::GzipDecoder decoder(limit);
    std::string out;
    for (std::size_t i = 0; !compressed.empty(); ++i) {
        // Each piece is 1 to 256 bytes, taken from the size bytes in turn: sizes "\x00\x04" give
        // pieces of 1, 5, 1, 5 and so on. With no size bytes, the whole input is one piece.
        const std::size_t size = sizes.empty() ? compressed.size() : 1 + static_cast<unsigned char>(sizes[i % sizes.size()]);
        const std::string_view piece = compressed.substr(0, size);
        compressed.remove_prefix(piece.size());
        // The first error from Feed or Finish is returned as is; Finish catches a stream that
        // stops before its end.
        if (auto fed = decoder.Feed(piece, out); !fed) return std::unexpected(fed.error());
    }
    if (auto finished = decoder.Finish(); !finished) return std::unexpected(finished.error());
    return out;
}

}  // namespace

void FuzzResponseShaping(std::string_view input) {
    httpclient::ReceivedResponse received = ReadResponse(input);
    // The body is copied before received is moved into ShapeResponse, so the checks below compare
    // against the original bytes.
    const std::string body = received.body;
    const std::string sniffed = httpclient::SniffContentType(body);
    Check(!sniffed.empty(), "sniffing yields a type");
    const httpclient::HttpResponse shaped = httpclient::ShapeResponse(std::move(received), "http://127.0.0.1/", 1);
    Check(shaped.size_bytes == static_cast<std::int64_t>(body.size()), "size counts the body bytes");
    Check(httpclient::ToLower(shaped.content_type) == shaped.content_type, "content type is lower case",
          shaped.content_type);
    // The shaped body is either base64 of every body byte or the unchanged text; any other
    // encoding name fails the text branch.
    if (shaped.body_encoding == "base64") {
        Check(IsBase64Of(shaped.body, body.size()), "base64 body has the encoded length");
    } else {
        Check(shaped.body_encoding == "text" && shaped.body == body, "text body is unchanged");
    }
    Check(shaped.status_text.find('\n') == std::string::npos, "status text is one line",
          shaped.status_text);
}

void FuzzGzip(std::string_view input) {
    // First line: the piece sizes; the rest: the compressed bytes.
    const std::string_view sizes = TakeLine(input);
    constexpr std::size_t kLimit = 1 << 20;
    // The same bytes are decoded as one piece and in fuzzed pieces; success and output must not
    // depend on where the input is cut.
    const auto whole = DecodeInPieces(input, {}, kLimit);
    const auto pieces = DecodeInPieces(input, sizes, kLimit);
    Check(whole.has_value() == pieces.has_value(), "piece sizes do not change success");
    if (whole) {
        Check(*whole == *pieces, "piece sizes do not change the output");
        Check(whole->size() <= kLimit, "output stays within the limit");
        // A single member decodes the same with zlib's own one-shot gunzip.
        z_stream stream{};
        // A window-bits value of 16 + MAX_WBITS makes zlib expect a gzip wrapper. The output
        // buffer is one byte larger than the limit, so a larger stream never reaches Z_STREAM_END
        // and the comparison is skipped.
        if (inflateInit2(&stream, 16 + MAX_WBITS) == Z_OK) {
            std::string out(kLimit + 1, '\0');
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
            stream.avail_in = static_cast<uInt>(input.size());
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = static_cast<uInt>(out.size());
            // Requiring all input to be consumed limits the comparison to inputs that are exactly
            // one gzip member with no trailing bytes, since zlib's one-shot call stops at the
            // first member's end.
            if (inflate(&stream, Z_FINISH) == Z_STREAM_END && stream.avail_in == 0) {
                out.resize(stream.total_out);
                Check(out == *whole, "one member decodes as zlib decodes it");
            }
            inflateEnd(&stream);
        }
    }
}

}  // namespace lumotern::fuzz
