#pragma once

#include <string>
#include <string_view>

namespace lumotern::httpclient {

// The registered reason phrase of a status code, or "" for a code without one.
std::string_view StandardReasonPhrase(int status);

// "HTTP/1.1 404 Not Found" -> "Not Found"; "HTTP/1.1 200" -> "". HTTP/2 and later carry no
// phrase on the wire, so they get the registered one.
std::string StatusTextFromLine(std::string_view status_line, int status);

}  // namespace lumotern::httpclient
