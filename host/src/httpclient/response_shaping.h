#pragma once

#include <cstdint>
#include <string>

#include "httpclient/client.h"
#include "httpclient/transfer.h"

namespace lumotern::httpclient {

// The media type of a response: from Content-Type when it parses and is not the generic
// application/octet-stream, otherwise sniffed from the body.
std::string DetectContentType(const ReceivedResponse& received);

// Type detection, text or base64 body, joined headers, status text. Takes the body by move so a
// large one is never held twice beyond its base64 copy.
HttpResponse ShapeResponse(ReceivedResponse&& received, std::string final_url, std::int64_t time_ms);

}  // namespace lumotern::httpclient
