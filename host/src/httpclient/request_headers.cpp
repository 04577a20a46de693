/*
 * Turns the user's header map into the headers sent on each hop, then into libcurl's list.
 * BuildRequestHeaders canonicalises names and sets Content-Type, and ValidateHeaders checks the
 * result. ShouldAskForGzip decides whether the client adds Accept-Encoding, and ToCurlHeaderList
 * writes the final lines with blanks for libcurl's own defaults.
 */
#include "httpclient/request_headers.h"

#include <fmt/core.h>

#include "httpclient/header_names.h"

namespace lumotern::httpclient {
namespace {

bool IsTransportHeader(std::string_view canonical) {
    return canonical == "Host" || canonical == "Content-Length" || canonical == "Transfer-Encoding" ||
           canonical == "Trailer";
}

// curl_slist_append returns the list head: a new node when the list was empty, the same head
// otherwise. The old pointer is released before reset, so the list is never freed while grown
// still uses it. On failure the list is left as it was.
bool Append(HeaderList& list, const std::string& line) {
    curl_slist* grown = curl_slist_append(list.get(), line.c_str());
    if (grown == nullptr) return false;
    static_cast<void>(list.release());
    list.reset(grown);
    return true;
}

}  // namespace

OutgoingHeaders BuildRequestHeaders(const std::map<std::string, std::string>& input, std::string_view body_type,
                                    const std::optional<std::string>& multipart_type) {
    const bool form_data = body_type == "form-data";
    OutgoingHeaders headers;
    for (const auto& [name, value] : input) {
        // For form-data the Content-Type must carry the body's boundary, so the user's one is
        // dropped whatever its letter case.
        if (form_data && EqualsIgnoreCase(name, "content-type")) continue;
        std::string canonical = CanonicalHeaderName(name);
        if (IsTransportHeader(canonical)) continue;
        // Names that differ only in case meet here, and the later one in map order wins: "Accept"
        // sorts before "accept", so the value under "accept" is sent.
        headers.insert_or_assign(std::move(canonical), value);
    }
    if (form_data && multipart_type) headers["Content-Type"] = *multipart_type;
    // Defaults apply only when no Content-Type is set yet. Form-data without a multipart type, and
    // body types other than json and x-www-form-urlencoded, get none.
    if (!headers.contains("Content-Type")) {
        if (body_type == "json") headers["Content-Type"] = "application/json";
        if (body_type == "x-www-form-urlencoded") headers["Content-Type"] = "application/x-www-form-urlencoded";
    }
    return headers;
}

Status ValidateHeaders(const OutgoingHeaders& headers) {
    for (const auto& [name, value] : headers) {
        if (!IsHttpToken(name)) return Fail("invalid header field name " + Quote(name));
        if (!IsValidHeaderValue(value)) return Fail("invalid header field value for " + Quote(name));
    }
    return {};
}

bool ShouldAskForGzip(const OutgoingHeaders& headers, std::string_view method) {
    return !headers.contains("Accept-Encoding") && !headers.contains("Range") && method != "HEAD";
}

Result<HeaderList> ToCurlHeaderList(const OutgoingHeaders& headers, bool ask_for_gzip, bool sends_content) {
    HeaderList list;
    bool complete = true;
    for (const auto& [name, value] : headers) {
        // "Name;" is libcurl's way to send a header with an empty value; it takes "Name: " with
        // only blanks after the colon as an order to drop the header.
        complete = complete && Append(list, TrimBlanks(value).empty() ? name + ";" : name + ": " + value);
    }
    if (!headers.contains("Accept")) complete = complete && Append(list, "Accept:");
    // Cheaper for libcurl as a list entry than through its user-agent option.
    if (!headers.contains("User-Agent")) complete = complete && Append(list, "User-Agent: " + std::string(kDefaultUserAgent));
    // libcurl adds Expect and a form Content-Type to bodies sent through its post fields. Blank
    // entries suppress them unless the user set their own.
    if (sends_content) {
        for (const char* suppressed : {"Expect", "Content-Type"}) {
            if (!headers.contains(suppressed)) complete = complete && Append(list, std::string(suppressed) + ":");
        }
    }
    if (ask_for_gzip) complete = complete && Append(list, "Accept-Encoding: gzip");
    // Once one Append has failed, the later ones are skipped, and the partial list is dropped with
    // the failure.
    if (!complete) return Fail("out of memory");
    return list;
}

// Example: a"b plus a line feed becomes "a\"b\n"; a byte 0x01 becomes \x01, and other bytes pass
// through unchanged.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    out += fmt::format("\\x{:02x}", c);
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace lumotern::httpclient
