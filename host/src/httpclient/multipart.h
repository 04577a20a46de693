#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/error.h"

namespace lumotern::httpclient {

// One row of a form-data body as the body editor stores it.
struct FormDataItem {
    std::string key;
    std::string value;  // a local file path when type is "file"
    std::string type;
    std::int64_t is_active = 0;
};

struct MultipartBody {
    std::string bytes;
    std::string content_type;  // "multipart/form-data; boundary=..."
};

// The JSON list of rows; the literal null is an empty list.
Result<std::vector<FormDataItem>> DecodeFormDataItems(std::string_view json_text);

// Backslash and double quote escaped, CR and LF percent-encoded, for a quoted header parameter.
std::string escapeQuotes(std::string_view text);

// RFC 7578 body of the active rows; file rows are read from disk now.
Result<MultipartBody> buildMultipartBody(std::string_view json_text);

}  // namespace lumotern::httpclient
