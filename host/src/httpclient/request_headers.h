#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "httpclient/curl_handles.h"
#include "support/error.h"

namespace lumotern::httpclient {

// Sent when the request has no User-Agent of its own.
inline constexpr std::string_view kDefaultUserAgent = "Lumotern/0.3.1";

// Canonical header name -> the one value sent under it.
using OutgoingHeaders = std::map<std::string, std::string>;

// The user's headers under canonical names plus the engine's Content-Type. Host, Content-Length,
// Transfer-Encoding and Trailer are left to the transport, which writes them itself.
OutgoingHeaders BuildRequestHeaders(const std::map<std::string, std::string>& input, std::string_view body_type,
                                    const std::optional<std::string>& multipart_type);

// Refuses a name that is not a token or a value holding a line break or other control character.
Status ValidateHeaders(const OutgoingHeaders& headers);

// Whether the client asks for gzip itself (and so may decode the answer) on a hop with this method.
bool ShouldAskForGzip(const OutgoingHeaders& headers, std::string_view method);

// The list handed to libcurl: the given headers, the default User-Agent, and blanks for the
// defaults libcurl would otherwise add on its own (Accept; Expect and a form Content-Type when
// content is sent).
Result<HeaderList> ToCurlHeaderList(const OutgoingHeaders& headers, bool ask_for_gzip, bool sends_content);

// Double-quoted with backslash escapes, as used in messages.
std::string Quote(std::string_view text);

}  // namespace lumotern::httpclient
