/*
 * Creates a directory path the way mkdir -p does, using POSIX stat and mkdir. It recurses up to
 * the first existing ancestor, then creates each missing level on the way back down. Errors are
 * built from errno, with the strerror text starting in lower case.
 */
#include "database/make_directories.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include <fmt/format.h>

namespace lumotern::database {
namespace {

std::unexpected<Error> MkdirError(const std::filesystem::path& dir, int error_number) {
    std::string reason = std::strerror(error_number);
    if (!reason.empty()) {
        reason.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(reason.front())));
    }
    return Fail(fmt::format("mkdir {}: {}", dir.string(), reason));
}

bool IsDirectory(const std::filesystem::path& dir) {
    struct stat info {};
    return ::stat(dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

Status MakeDirectories(const std::filesystem::path& dir, mode_t mode) {
    // An empty path, such as the parent of a bare file name, needs nothing made.
    if (dir.empty()) {
        return {};
    }
    struct stat info {};
    if (::stat(dir.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return {};
        }
        // An existing entry that is not a directory fails with the ENOTDIR text.
        return MkdirError(dir, ENOTDIR);
    }
    auto parent = dir.parent_path();
    // The parent != dir test stops the recursion at a root such as "/", whose parent is itself.
    if (!parent.empty() && parent != dir) {
        if (auto made = MakeDirectories(parent, mode); !made) {
            return made;
        }
    }
    if (::mkdir(dir.c_str(), mode) != 0) {
        int error_number = errno;
        // Another process may have created it in the meantime.
        if (error_number == EEXIST && IsDirectory(dir)) {
            return {};
        }
        return MkdirError(dir, error_number);
    }
    return {};
}

}  // namespace lumotern::database
