/*
 * Inflates a gzip response body chunk by chunk into a caller-supplied string. It handles several
 * gzip members back to back and stops once the output grows past a size cap. Feed may be called
 * any number of times as data arrives. inside_member_ carries over between calls, so Finish can
 * tell when a body was cut off inside a member.
 */
#include "httpclient/gzip_decoder.h"

#include <fmt/format.h>

namespace lumotern::httpclient {
namespace {

// Adding 16 to the window bits makes zlib expect a gzip header and trailer rather than a zlib
// wrapper.
constexpr int kGzipWindowBits = 16 + MAX_WBITS;

}  // namespace

GzipDecoder::GzipDecoder(std::size_t max_output) : max_output_(max_output) {
    ready_ = inflateInit2(&stream_, kGzipWindowBits) == Z_OK;
}

GzipDecoder::~GzipDecoder() {
    if (ready_) inflateEnd(&stream_);
}

Status GzipDecoder::Feed(std::string_view compressed, std::string& out) {
    if (!ready_) return Fail("gzip: cannot initialise decoder");
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream_.avail_in = static_cast<uInt>(compressed.size());
    unsigned char buffer[65536];
    for (;;) {
        if (!inside_member_) {
            if (stream_.avail_in == 0) break;
            // A new member starts here: the first one, or one appended after a finished one.
            if (inflateReset(&stream_) != Z_OK) return Fail("gzip: cannot reset decoder");
            inside_member_ = true;
        }
        stream_.next_out = buffer;
        stream_.avail_out = sizeof buffer;
        const int rc = inflate(&stream_, Z_NO_FLUSH);
        out.append(reinterpret_cast<const char*>(buffer), sizeof buffer - stream_.avail_out);
        // The cap is checked after each 64 KiB block, so out can pass it by at most one buffer
        // before failing. Anything already in out counts toward the cap.
        if (out.size() > max_output_) return Fail(fmt::format("gzip: decompressed body exceeds {} bytes", max_output_));
        if (rc == Z_STREAM_END) {
            inside_member_ = false;
            continue;
        }
        if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) {
            return Fail(std::string("gzip: ") + (stream_.msg != nullptr ? stream_.msg : "invalid data"));
        }
        if (rc == Z_MEM_ERROR) return Fail("gzip: out of memory");
        // Done with this chunk once the input is used up and no output is pending.
        if (rc == Z_BUF_ERROR || (stream_.avail_in == 0 && stream_.avail_out != 0)) break;
    }
    return {};
}

Status GzipDecoder::Finish() const {
    if (inside_member_) return Fail("unexpected EOF");
    return {};
}

}  // namespace lumotern::httpclient
