/*
 * Builds a multipart/form-data request body from a JSON array of rows, each with optional string
 * members key, value and type and an optional integer is_active. DecodeFormDataItems turns the
 * JSON into FormDataItem values and fails with the row index at the first bad member.
 * buildMultipartBody then writes one part per row that has a key and an is_active of 1: the value
 * as text or, for type "file", the contents of the file at that path. It returns the body together
 * with the Content-Type value that carries the random boundary.
 */
#include "httpclient/multipart.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include <fmt/core.h>

#include "httpclient/header_names.h"
#include "httpclient/mime.h"
#include "support/random.h"

namespace lumotern::httpclient {
namespace {

using nlohmann::json;

std::string SystemMessage(int error_number) {
    std::string text = std::strerror(error_number);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] + 32);
    return text;
}

// A missing or null member reads as an empty string, and any other non-string fails: {"key": 5} in
// the first row gives: row 0: member "key" must be a string, not number.
Result<std::string> TextMember(const json& row, const char* name, std::size_t index) {
    const auto it = row.find(name);
    if (it == row.end() || it->is_null()) return std::string();
    if (!it->is_string()) {
        return Fail(fmt::format("row {}: member \"{}\" must be a string, not {}", index, name, it->type_name()));
    }
    return it->get<std::string>();
}

// A missing or null is_active reads as 0, so the row is later left out. Only whole numbers that
// fit in int64 pass: 1.0 fails as a fraction, and 18446744073709551615 as out of range.
Result<std::int64_t> ActiveMember(const json& row, std::size_t index) {
    const auto it = row.find("is_active");
    if (it == row.end() || it->is_null()) return 0;
    if (it->is_number_integer() && !it->is_number_unsigned()) return it->get<std::int64_t>();
    if (it->is_number_unsigned() &&
        it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(it->get<std::uint64_t>());
    }
    return Fail(fmt::format("row {}: member \"is_active\" must be an integer, not {}", index,
                            it->is_number() ? "a fraction or out of range" : it->type_name()));
}

Result<FormDataItem> DecodeRow(const json& row, std::size_t index) {
    // A null row becomes a default item, and its empty key means buildMultipartBody writes no part
    // for it.
    if (row.is_null()) return FormDataItem{};
    if (!row.is_object()) return Fail(fmt::format("row {}: expected an object, not {}", index, row.type_name()));
    auto key = TextMember(row, "key", index);
    if (!key) return std::unexpected(key.error());
    auto value = TextMember(row, "value", index);
    if (!value) return std::unexpected(value.error());
    auto type = TextMember(row, "type", index);
    if (!type) return std::unexpected(type.error());
    auto active = ActiveMember(row, index);
    if (!active) return std::unexpected(active.error());
    return FormDataItem{std::move(*key), std::move(*value), std::move(*type), *active};
}

// Owns a file descriptor so that every return path closes it.
class ReadOnlyFile {
public:
    // Non-blocking, so that opening a pipe without a writer returns at once instead of waiting.
    explicit ReadOnlyFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~ReadOnlyFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    bool is_open() const { return fd_ >= 0; }

    // Pipes, sockets and character devices may never reach an end (a FIFO, /dev/stdin, /dev/zero).
    bool MayNeverEnd() const {
        // A failed fstat counts as a file that ends, which leaves any error to the read.
        struct stat info {};
        return ::fstat(fd_, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) || S_ISCHR(info.st_mode));
    }

    // Appends the whole file to out; the errno of a failed read otherwise.
    int AppendTo(std::string& out) const {
        struct stat info {};
        // For regular files, the file size plus a little room is reserved up front, so a large
        // upload grows the string once; other kinds grow as they are read.
        if (::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode)) out.reserve(out.size() + info.st_size + 256);
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n == 0) return 0;
            if (n < 0) {
                // A read interrupted by a signal is retried rather than reported.
                if (errno == EINTR) continue;
                return errno;
            }
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }

private:
    int fd_;
};

std::string_view BaseName(std::string_view path) {
    // "/tmp/a.png" gives "a.png"; a path ending in "/" gives an empty name.
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

Status AppendFilePart(std::string& body, const FormDataItem& item) {
    const ReadOnlyFile file(item.value);
    if (!file.is_open()) {
        // errno is saved at once, before the formatting calls can overwrite it.
        const int error_number = errno;
        return Fail(fmt::format("failed to open file {}: open {}: {}", item.value, item.value,
                                SystemMessage(error_number)));
    }
    // A pipe or device fails the upload instead of blocking or being read without end.
    if (file.MayNeverEnd()) {
        return Fail(fmt::format("failed to copy file contents: read {}: not a regular file", item.value));
    }
    body += "Content-Disposition: form-data; name=\"";
    body += escapeQuotes(item.key);
    body += "\"; filename=\"";
    body += escapeQuotes(BaseName(item.value));
    body += "\"\r\nContent-Type: ";
    // The type comes from the path's extension, not from the file contents.
    body += detectMimeType(item.value);
    body += "\r\n\r\n";
    if (const int error_number = file.AppendTo(body); error_number != 0) {
        return Fail(fmt::format("failed to copy file contents: read {}: {}", item.value, SystemMessage(error_number)));
    }
    return {};
}

void AppendTextPart(std::string& body, const FormDataItem& item) {
    body += "Content-Disposition: form-data; name=\"";
    body += escapeQuotes(item.key);
    body += "\"\r\n\r\n";
    // The value goes in unescaped; only the name in the header line is escaped.
    body += item.value;
}

}  // namespace

Result<std::vector<FormDataItem>> DecodeFormDataItems(std::string_view json_text) {
    json document;
    try {
        document = json::parse(json_text);
    } catch (const json::exception& e) {
        // The library prefixes its messages with an internal id such as "[json.exception.parse_error.101] ".
        std::string_view message = e.what();
        // Only a message that begins with "[" and contains "] " loses everything up to and
        // including that marker.
        if (const auto end = message.find("] "); message.starts_with('[') && end != std::string_view::npos) {
            message.remove_prefix(end + 2);
        }
        return Fail(std::string(message));
    }
    std::vector<FormDataItem> items;
    // JSON null means no rows, so the body holds only the closing delimiter.
    if (document.is_null()) return items;
    if (!document.is_array()) return Fail(fmt::format("expected a JSON array of rows, not {}", document.type_name()));
    items.reserve(document.size());
    for (std::size_t i = 0; i < document.size(); ++i) {
        auto item = DecodeRow(document[i], i);
        if (!item) return std::unexpected(item.error());
        items.push_back(std::move(*item));
    }
    return items;
}

std::string escapeQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '"': out += "\\\""; break;
            // CR and LF are percent-encoded so a key or file name cannot end the
            // Content-Disposition line early: a"b, a newline and c becomes a\"b%0Ac.
            case '\r': out += "%0D"; break;
            case '\n': out += "%0A"; break;
            default: out += c;
        }
    }
    return out;
}

Result<MultipartBody> buildMultipartBody(std::string_view json_text) {
    auto items = DecodeFormDataItems(json_text);
    if (!items) return Wrap("failed to parse form-data body", items.error());
    auto boundary = SecureRandomHex(30);
    if (!boundary) return Wrap("failed to create multipart boundary", boundary.error());

    std::string body;
    bool first_part = true;
    for (const FormDataItem& item : *items) {
        // Rows with no key, with an is_active other than 1, or of type file with no path are
        // skipped without error.
        if (item.key.empty() || item.is_active != 1) continue;
        const bool is_file = item.type == "file";
        if (is_file && item.value.empty()) continue;
        // The CRLF before each later delimiter belongs to the delimiter, so part contents end
        // without an extra line break.
        body += first_part ? "--" : "\r\n--";
        body += *boundary;
        body += "\r\n";
        first_part = false;
        if (is_file) {
            if (auto added = AppendFilePart(body, item); !added) return std::unexpected(added.error());
        } else {
            AppendTextPart(body, item);
        }
    }
    // One text row with key a and value 1 and boundary B gives --B, CRLF, the Content-Disposition
    // line, a blank line, 1, then CRLF --B-- CRLF. With no parts, the body is just CRLF --B--
    // CRLF.
    body += "\r\n--";
    body += *boundary;
    body += "--\r\n";
    return MultipartBody{std::move(body), "multipart/form-data; boundary=" + *boundary};
}

}  // namespace lumotern::httpclient
