// Form-data rows of any JSON through the multipart builder.
#include "fuzz_target.h"
#include "httpclient/multipart.h"

namespace lumotern::fuzz {

void FuzzMultipart(std::string_view input) {
    // The builder and the decoder see the same input, so an input the decoder rejects must also
    // make the build fail, with the parse-failure prefix.
    const auto built = httpclient::buildMultipartBody(input);
    const auto rows = httpclient::DecodeFormDataItems(input);
    if (!rows) {
        Check(!built, "an undecodable body fails");
        Check(built.error().message.starts_with("failed to parse form-data body: "), "parse failure text",
              built.error().message);
        return;
    }
    // A body that decodes may fail only while reading a file row's file.
    if (!built) {
        Check(built.error().message.starts_with("failed to open file ") ||
                  built.error().message.starts_with("failed to copy file contents: "),
              "only files fail a decodable body", built.error().message);
        return;
    }
    const std::string prefix = "multipart/form-data; boundary=";
    // The boundary is taken as everything after the prefix and must be exactly 60 characters.
    Check(built->content_type.starts_with(prefix) && built->content_type.size() == prefix.size() + 60,
          "content type names a 60-digit boundary", built->content_type);
    const std::string boundary = built->content_type.substr(prefix.size());
    Check(built->bytes.ends_with("\r\n--" + boundary + "--\r\n"), "body ends with the closing line");
    std::size_t parts = 0;
    for (const auto& row : *rows) {
        // A row is sent when its key is non-empty, is_active is 1, and it is not a file row with
        // an empty value; for example, rows {a, active}, {b, inactive} and {c, file, ""} send one
        // part.
        parts += !row.key.empty() && row.is_active == 1 && !(row.type == "file" && row.value.empty()) ? 1 : 0;
    }
    std::size_t delimiters = 0;
    // The pattern ends in "\r\n", so the closing "--boundary--" line is not counted as a
    // delimiter.
    for (auto at = built->bytes.find("--" + boundary + "\r\n"); at != std::string::npos;
         at = built->bytes.find("--" + boundary + "\r\n", at + 1)) {
        ++delimiters;
    }
    // A file's own bytes could repeat the delimiter only by guessing the random boundary.
    Check(delimiters == parts, "one delimiter per sent row");
}

}  // namespace lumotern::fuzz
