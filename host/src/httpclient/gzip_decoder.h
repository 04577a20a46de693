#pragma once

#include <zlib.h>

#include <string>
#include <string_view>

#include "support/error.h"

namespace lumotern::httpclient {

// Streaming gunzip of a response body, concatenated members included.
class GzipDecoder {
public:
    // Decoding fails once the output passes max_output bytes.
    explicit GzipDecoder(std::size_t max_output);
    ~GzipDecoder();
    GzipDecoder(const GzipDecoder&) = delete;
    GzipDecoder& operator=(const GzipDecoder&) = delete;

    Status Feed(std::string_view compressed, std::string& out);
    // Fails when the data stopped inside a member.
    Status Finish() const;

private:
    std::size_t max_output_;
    z_stream stream_{};
    bool ready_ = false;
    bool inside_member_ = false;
};

}  // namespace lumotern::httpclient
