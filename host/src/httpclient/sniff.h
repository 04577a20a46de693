#pragma once

#include <string>
#include <string_view>

namespace lumotern::httpclient {

// Media type of a body by the WHATWG MIME Sniffing rules for an unknown type, looking at no more
// than the first 512 bytes. Textual data gives "text/plain; charset=utf-8".
std::string SniffContentType(std::string_view body);

}  // namespace lumotern::httpclient
