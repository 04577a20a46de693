#pragma once

#include <string>
#include <string_view>

namespace lumotern::httpclient {

// RFC 9110 token characters: what a method or a header name may consist of.
bool IsHttpToken(std::string_view text);

// No control characters other than horizontal tab.
bool IsValidHeaderValue(std::string_view value);

// "content-TYPE" -> "Content-Type"; a name that is not a token comes back unchanged.
std::string CanonicalHeaderName(std::string_view name);

bool EqualsIgnoreCase(std::string_view a, std::string_view b);

std::string ToLower(std::string_view text);

std::string_view TrimBlanks(std::string_view text);

}  // namespace lumotern::httpclient
